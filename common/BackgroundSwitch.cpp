#include "BackgroundSwitch.h"

namespace {

// Opens or creates the key and sets the DWORD; false when either fails (no
// value is written when the key cannot be opened).
bool SetDword(const char* key, const char* name, DWORD value) {
  HKEY hKey = nullptr;
  if (::RegCreateKeyExA(HKEY_LOCAL_MACHINE, key, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &hKey,
                        nullptr) != ERROR_SUCCESS) {
    return false;
  }
  const LSTATUS set = ::RegSetValueExA(hKey, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
  ::RegCloseKey(hKey);
  return set == ERROR_SUCCESS;
}

// Deletes the value; true also when it or its key is not there.
bool RemoveValue(const char* key, const char* name) {
  HKEY hKey = nullptr;
  const LSTATUS opened = ::RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, KEY_SET_VALUE, &hKey);
  if (opened == ERROR_FILE_NOT_FOUND) return true;
  if (opened != ERROR_SUCCESS) return false;
  const LSTATUS deleted = ::RegDeleteValueA(hKey, name);
  ::RegCloseKey(hKey);
  return deleted == ERROR_SUCCESS || deleted == ERROR_FILE_NOT_FOUND;
}

// A DWORD under HKLM in the native view, as the logon screen reads it.
std::optional<DWORD> ReadNativeDword(LPCSTR key, LPCSTR name) {
  HKEY hKey = nullptr;
  if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, KEY_QUERY_VALUE | KEY_WOW64_64KEY, &hKey) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  DWORD type = 0;
  DWORD value = 0;
  DWORD size = sizeof(value);
  const LSTATUS read = ::RegQueryValueExA(hKey, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
  ::RegCloseKey(hKey);
  if (read != ERROR_SUCCESS || type != REG_DWORD || size != sizeof(value)) return std::nullopt;
  return value;
}

}  // namespace

BackgroundSwitchWrite WriteBackgroundSwitch(DWORD value) {
  BackgroundSwitchWrite write;
  write.switchSet = SetDword(kBackgroundSwitchKey, kBackgroundSwitchValue, value);
  write.policySet = value == 1 ? SetDword(kBackgroundPolicyKey, kBackgroundPolicyValue, 1)
                               : RemoveValue(kBackgroundPolicyKey, kBackgroundPolicyValue);
  return write;
}

std::optional<DWORD> ReadBackgroundSwitch() { return ReadNativeDword(kBackgroundSwitchKey, kBackgroundSwitchValue); }

std::optional<DWORD> ReadBackgroundPolicy() { return ReadNativeDword(kBackgroundPolicyKey, kBackgroundPolicyValue); }
