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

std::optional<DWORD> ReadBackgroundSwitch() {
  HKEY hKey = nullptr;
  if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kBackgroundSwitchKey, 0, KEY_QUERY_VALUE | KEY_WOW64_64KEY, &hKey) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  DWORD type = 0;
  DWORD value = 0;
  DWORD size = sizeof(value);
  const LSTATUS read =
      ::RegQueryValueExA(hKey, kBackgroundSwitchValue, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
  ::RegCloseKey(hKey);
  if (read != ERROR_SUCCESS || type != REG_DWORD || size != sizeof(value)) return std::nullopt;
  return value;
}
