#include "BackgroundSwitch.h"

bool WriteBackgroundSwitch(DWORD value) {
  HKEY hKey = nullptr;
  if (::RegCreateKeyExA(HKEY_LOCAL_MACHINE, kBackgroundSwitchKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                        nullptr, &hKey, nullptr) != ERROR_SUCCESS) {
    return false;
  }
  const LSTATUS set = ::RegSetValueExA(hKey, kBackgroundSwitchValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                                       sizeof(value));
  ::RegCloseKey(hKey);
  return set == ERROR_SUCCESS;
}
