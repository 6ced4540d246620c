// Starts a program and measures how long it takes until a visible top-level
// window with the given caption appears, and the program's peak working set
// at that moment; then ends the program.
//
// usage: startup-probe <caption> <program.exe>
// prints: ms=<milliseconds> peak_kb=<kilobytes>
#include <windows.h>
#include <psapi.h>
#include <shellapi.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: startup-probe <caption> <program.exe>\n");
    return 2;
  }
  LARGE_INTEGER frequency, start, now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&start);

  // The shell starts it as Explorer would, also when its manifest asks for
  // administrator rights.
  SHELLEXECUTEINFOA info{};
  info.cbSize = sizeof(info);
  info.fMask = SEE_MASK_NOCLOSEPROCESS;
  info.lpVerb = "open";
  info.lpFile = argv[2];
  info.nShow = SW_SHOWNORMAL;
  if (!ShellExecuteExA(&info) || info.hProcess == nullptr) {
    std::fprintf(stderr, "cannot start %s: error %lu\n", argv[2], GetLastError());
    return 1;
  }

  const double timeoutMs = 30000;
  double ms = 0;
  for (;;) {
    HWND window = FindWindowA(nullptr, argv[1]);
    QueryPerformanceCounter(&now);
    ms = 1000.0 * static_cast<double>(now.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
    if (window != nullptr && IsWindowVisible(window)) break;
    if (ms > timeoutMs || WaitForSingleObject(info.hProcess, 0) == WAIT_OBJECT_0) {
      std::fprintf(stderr, "no visible window \"%s\" after %.0f ms\n", argv[1], ms);
      TerminateProcess(info.hProcess, 1);
      return 1;
    }
    Sleep(1);
  }

  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof(memory);
  GetProcessMemoryInfo(info.hProcess, &memory, sizeof(memory));
  TerminateProcess(info.hProcess, 0);
  WaitForSingleObject(info.hProcess, 5000);
  CloseHandle(info.hProcess);
  std::printf("ms=%.1f peak_kb=%zu\n", ms, static_cast<size_t>(memory.PeakWorkingSetSize / 1024));
  return 0;
}
