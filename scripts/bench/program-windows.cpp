// The main program's own windows and nothing else: its main dialog created
// hidden (from a copy of the template without WS_VISIBLE, as the program
// does), then its notice dialog modal over it, both from the program's own
// resource script, with the common controls initialised as the program does.
// Against this, footprint.sh tells the program's start-up work apart from
// what its specified windows cost.
#include <windows.h>
#include <commctrl.h>

#include <vector>

#include "plain-dialog-proc.h"
#include "resource.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  HRSRC found = FindResourceA(instance, MAKEINTRESOURCEA(IDD_PELMORA_DIALOG), MAKEINTRESOURCEA(5));  // RT_DIALOG
  const BYTE* bytes = static_cast<const BYTE*>(LockResource(LoadResource(instance, found)));
  std::vector<BYTE> copy(bytes, bytes + SizeofResource(instance, found));
  // DIALOGEX: dlgVer, signature (2 bytes each), helpID, exStyle, then style.
  *reinterpret_cast<DWORD*>(copy.data() + 12) &= ~static_cast<DWORD>(WS_VISIBLE);
  HWND main = CreateDialogIndirectParamA(instance, reinterpret_cast<LPCDLGTEMPLATEA>(copy.data()), nullptr,
                                         PlainDialogProc, 0);
  DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_HINWEIS), main, PlainDialogProc, 0);
  DestroyWindow(main);
  return 0;
}
