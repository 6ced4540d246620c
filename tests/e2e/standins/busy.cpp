// Stands in for a window whose thread is busy for a while after it shows, as
// a file dialog filling its list in a slow machine: a window with an edit
// control (id 100) holding "ready". Once shown, its thread takes no message
// for a while, then serves messages until the window is closed.
// usage: busy.exe <milliseconds> <caption>
#include <windows.h>

#include <cstdlib>

namespace {

const UINT kBeBusy = WM_APP + 1;
const int kEditId = 100;

DWORD g_busyMs = 0;

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kBeBusy:
      Sleep(g_busyMs);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  char* caption = commandLine;
  g_busyMs = std::strtoul(commandLine, &caption, 10);
  while (*caption == ' ') ++caption;
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = "BusyStandIn";
  RegisterClassA(&windowClass);
  HWND window = CreateWindowA("BusyStandIn", caption, WS_OVERLAPPEDWINDOW, 40, 40, 320, 120,
                              nullptr, nullptr, instance, nullptr);
  CreateWindowA("EDIT", "ready", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 200, 24, window,
                reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)), instance, nullptr);
  ShowWindow(window, SW_SHOW);
  PostMessageA(window, kBeBusy, 0, 0);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return 0;
}
