// The yardstick for the main program's start-up: a bare Win32 dialog
// program with the same manifest and no framework. It shows one dialog and
// ends when it is closed.
//
// Built a second time with WITH_MAIN_PROGRAM_IMPORTS: then it also loads at
// start-up every DLL that the main program imports, also those the main
// program loads only when first called (and initialises the common controls
// as it does), which tells what loading them late saves.
#include <windows.h>

#include "plain-dialog-proc.h"

#ifdef WITH_MAIN_PROGRAM_IMPORTS
#include <commctrl.h>
#include <commdlg.h>
#include <objbase.h>
#include <shellapi.h>
#endif

#ifdef WITH_MAIN_PROGRAM_IMPORTS
// Referenced, never called: enough for the loader to load their DLLs.
void* volatile g_imports[] = {reinterpret_cast<void*>(&GetOpenFileNameA),
                              reinterpret_cast<void*>(&SHFileOperationA),
                              reinterpret_cast<void*>(&RegCloseKey),
                              reinterpret_cast<void*>(&CoInitializeEx)};
#endif

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
#ifdef WITH_MAIN_PROGRAM_IMPORTS
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
#endif
  return static_cast<int>(DialogBoxParamA(instance, MAKEINTRESOURCEA(1), nullptr, PlainDialogProc, 0));
}
