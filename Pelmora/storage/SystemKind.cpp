#include "SystemKind.h"

#include <fw/WinApi.h>

bool DetectSystemKind() {
  typedef BOOL(WINAPI * IsWow64ProcessFunction)(HANDLE, PBOOL);
  BOOL bIsWow64 = FALSE;
  // Looked up at run time: kernel32 of early Windows versions lacks it.
  auto isWow64Process =
      reinterpret_cast<IsWow64ProcessFunction>(::GetProcAddress(::GetModuleHandleA("kernel32"), "IsWow64Process"));
  if (isWow64Process != nullptr) isWow64Process(::GetCurrentProcess(), &bIsWow64);
  return bIsWow64 == FALSE;
}
