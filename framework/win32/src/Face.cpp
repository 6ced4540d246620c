#include <fw/Dialog.h>
#include <fw/Face.h>

#include <cstdlib>
#include <vector>

namespace fw::face {

HINSTANCE ResourceModule() { return ::GetModuleHandleA(nullptr); }

// The C runtime splits the command line for a GUI program as for a console one.
std::vector<std::string> CommandLineArguments() {
  std::vector<std::string> arguments;
  for (int i = 1; i < __argc; ++i) arguments.emplace_back(__argv[i]);
  return arguments;
}

HWND CreateDialogHidden(UINT nIDTemplate, HWND hOwner, DLGPROC pfnDialogProc, LPARAM lParam) {
  HINSTANCE module = ResourceModule();
  HRSRC resource = ::FindResourceA(module, MAKEINTRESOURCEA(nIDTemplate), MAKEINTRESOURCEA(5) /* RT_DIALOG */);
  if (resource == nullptr) return nullptr;
  HGLOBAL loaded = ::LoadResource(module, resource);
  const DWORD size = ::SizeofResource(module, resource);
  const BYTE* bytes = static_cast<const BYTE*>(::LockResource(loaded));
  if (bytes == nullptr || size < 16) return nullptr;

  // A copy of the template without WS_VISIBLE, so that the dialog stays
  // hidden while it initialises and is never shown when it ends there.
  std::vector<BYTE> copy(bytes, bytes + size);
  const WORD* words = reinterpret_cast<const WORD*>(copy.data());
  const bool extended = words[0] == 1 && words[1] == 0xFFFF;
  DWORD* style = reinterpret_cast<DWORD*>(copy.data() + (extended ? 12 : 0));
  *style &= ~static_cast<DWORD>(WS_VISIBLE);

  return ::CreateDialogIndirectParamA(module, reinterpret_cast<LPCDLGTEMPLATEA>(copy.data()), hOwner,
                                      pfnDialogProc, lParam);
}

void RunModalLoop(CDialog& dialog) {
  MSG msg;
  while (!dialog.IsModalEnded()) {
    const BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
    if (got == -1) break;
    if (got == 0) {
      // WM_QUIT belongs to an outer loop: hand it on and stop.
      ::PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (!dialog.PreTranslateMessage(&msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    }
  }
}

}  // namespace fw::face
