#include "DllSearchOrder.h"

#include <fw/WinApi.h>

#include <cstring>

namespace {

// No KnownDLLs (Windows 7 maps those from the system folder whatever the
// search order), but loaded by name by the system's own DLLs: the theme and
// window-manager calls behind every dialog; the accessibility, version and
// application-compatibility DLLs; the property system and user-profile DLLs
// of the shell, file dialog and COM (advapi32, comdlg32, shell32 and ole32
// load late, when a command first needs them); the security-descriptor and
// cryptography helpers of advapi32; the imaging component behind the fitting
// copy. Each one's own imports then come from the system folder too
// (LOAD_WITH_ALTERED_SEARCH_PATH).
const char* const kSystemDlls[] = {
    "uxtheme.dll", "dwmapi.dll",  "oleacc.dll",  "version.dll", "apphelp.dll",       "propsys.dll",
    "userenv.dll", "profapi.dll", "setupapi.dll", "clbcatq.dll", "ntmarta.dll",      "cryptbase.dll",
    "cryptsp.dll", "sspicli.dll", "windowscodecs.dll",
};

typedef BOOL(WINAPI* SetDefaultDllDirectoriesFunction)(DWORD);

}  // namespace

namespace fw {

void SetSafeDllSearchOrder() {
  // Looked up, not imported: a program importing it would not start on a
  // Windows 7 without the update.
  auto setDefaultDllDirectories = reinterpret_cast<SetDefaultDllDirectoriesFunction>(
      reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "SetDefaultDllDirectories")));
  if (setDefaultDllDirectories != nullptr && setDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32)) return;

  ::SetDllDirectoryA("");
  char path[MAX_PATH];
  const UINT folderLength = ::GetSystemDirectoryA(path, MAX_PATH);
  if (folderLength == 0 || folderLength >= MAX_PATH) return;
  for (const char* name : kSystemDlls) {
    if (folderLength + 1 + std::strlen(name) >= MAX_PATH) continue;
    path[folderLength] = '\\';
    std::strcpy(path + folderLength + 1, name);
    ::LoadLibraryExA(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  }
}

}  // namespace fw
