// advapi32 of the simulated machine: a registry with a native and a 32-bit view.
#include "State.h"

#include <algorithm>

using namespace sim;
using namespace sim::detail;

namespace {

// Only the two predefined roots have a name. Any other handle gives "?", so its records and keys
// are filed apart from HKLM and HKCU.
std::string RootName(HKEY root) {
  if (root == HKEY_LOCAL_MACHINE) return "HKLM";
  if (root == HKEY_CURRENT_USER) return "HKCU";
  return "?";
}

// 64-bit Windows keeps HKLM\SOFTWARE twice: a 32-bit program sees the 32-bit
// view unless it asks for the 64-bit one, a 64-bit program the native view
// unless it asks for the 32-bit one. 32-bit Windows has one view and
// ignores both flags.
RegistryView ViewFor(const std::string& root, const std::string& path, REGSAM sam) {
  const std::string upper = Upper(path);
  // The backslash in the prefix test keeps a sibling such as SOFTWAREX out, while SOFTWARE itself,
  // in any case, counts as redirectable.
  const bool redirectable = root == "HKLM" && (upper == "SOFTWARE" || upper.rfind("SOFTWARE\\", 0) == 0);
  switch (Sim().platform) {
    case Platform::Windows64Wow64:
      // On Wow64, "Software\Foo" goes to the 32-bit view unless sam carries KEY_WOW64_64KEY. A
      // path outside SOFTWARE ends in Native whatever the flags.
      return redirectable && !(sam & KEY_WOW64_64KEY) ? RegistryView::Wow64_32 : RegistryView::Native;
    case Platform::Windows64Native:
      return redirectable && (sam & KEY_WOW64_32KEY) ? RegistryView::Wow64_32 : RegistryView::Native;
    case Platform::Windows32:
      break;
  }
  return RegistryView::Native;
}

// Builds the index into Sim().registry: HKLM and "Software\Foo" in the native view give
// "64|HKLM\SOFTWARE\FOO". The prefix keeps the two views apart and the upper case makes lookups
// ignore case, so every access to the registry has to go through here.
std::string StoreKey(RegistryView view, const std::string& root, const std::string& path) {
  return (view == RegistryView::Native ? "64|" : "32|") + root + "\\" + Upper(path);
}

// Starts the record of a call on an opened handle. The key is read through its pointer, so callers
// pass null for a handle that is not open, and view, root and key then keep their defaults.
RegistryCall Call(const char* name, const HKEY__* key) {
  RegistryCall call;
  call.call = name;
  if (key) {
    call.view = key->view;
    call.root = key->root;
    call.key = key->path;
  }
  return call;
}

// A call that names a key below a root, in the view the access asks for.
RegistryCall KeyCall(const char* name, HKEY root, LPCSTR subKey, REGSAM sam) {
  RegistryCall call;
  call.call = name;
  call.root = RootName(root);
  call.key = subKey ? subKey : "";
  // ViewFor works on the root name and path, so both must be filled in before this.
  call.view = ViewFor(call.root, call.key, sam);
  call.sam = sam;
  return call;
}

// The machine owns the handle. Closing only clears its open flag and the entry stays in the list,
// so the pointer remains valid and a second close can be recognised. The unique_ptr keeps the
// address fixed while the list grows.
HKEY NewHandle(const RegistryCall& call) {
  Sim().keys.push_back(std::make_unique<HKEY__>(HKEY__{call.view, call.root, call.key, true}));
  return Sim().keys.back().get();
}

// Compares addresses only and never reads through the given handle, so a null or unknown one
// simply yields false.
bool IsOpenKey(HKEY key) {
  for (const auto& open : Sim().keys) {
    if (open.get() == key) return open->open;
  }
  return false;
}

}  // namespace

LSTATUS RegCreateKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD Reserved, LPSTR lpClass, DWORD dwOptions, REGSAM samDesired,
                        const LPSECURITY_ATTRIBUTES lpSecurityAttributes, PHKEY phkResult, LPDWORD lpdwDisposition) {
  RegistryCall call = KeyCall("RegCreateKeyExA", hKey, lpSubKey, samDesired);
  const std::string& root = call.root;
  const std::string& path = call.key;
  call.reserved = Reserved;
  call.options = dwOptions;
  call.classGiven = lpClass != nullptr;
  call.securityGiven = lpSecurityAttributes != nullptr;
  call.dispositionGiven = lpdwDisposition != nullptr;
  call.result = FaultFor(Op::RegCreateKey, path) ? ERROR_ACCESS_DENIED : ERROR_SUCCESS;
  // Recorded before the result is tested, so a refused attempt shows up as well.
  Sim().registryCalls.push_back(call);
  if (call.result != ERROR_SUCCESS) return call.result;

  // Creating a key creates the keys above it.
  std::string partial;
  size_t start = 0;
  // For "SOFTWARE\Foo\Bar" the rounds file "SOFTWARE", "SOFTWARE\Foo" and "SOFTWARE\Foo\Bar", all
  // in the view of the call. An empty path takes one round, which files the root itself.
  while (start <= path.size()) {
    const size_t slash = path.find('\\', start);
    partial = path.substr(0, slash == std::string::npos ? path.size() : slash);
    // The index operator adds an empty key when there is none and leaves the values of an existing
    // one alone.
    Sim().registry[StoreKey(call.view, root, partial)];
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  *phkResult = NewHandle(call);
  return ERROR_SUCCESS;
}

LSTATUS RegSetValueExA(HKEY hKey, LPCSTR lpValueName, DWORD Reserved, DWORD dwType, const BYTE* lpData, DWORD cbData) {
  RegistryCall call = Call("RegSetValueExA", IsOpenKey(hKey) ? hKey : nullptr);
  call.valueName = lpValueName ? lpValueName : "";
  call.reserved = Reserved;
  call.type = dwType;
  // The bytes are copied even when the handle turns out to be closed, so lpData must hold cbData
  // bytes in either case.
  call.data.assign(lpData, lpData + cbData);
  call.result = IsOpenKey(hKey) ? ERROR_SUCCESS : 6 /* ERROR_INVALID_HANDLE */;
  Sim().registryCalls.push_back(call);
  if (call.result != ERROR_SUCCESS) return call.result;
  if (dwType == REG_DWORD && cbData == 4) {
    // The bytes are little-endian: 01 02 00 00 is noted as 513. Casting the top byte makes the
    // whole number unsigned, so FF FF FF FF reads 4294967295 and not -1.
    NoteEvent("registry " + call.valueName + "=" +
              std::to_string(lpData[0] | (lpData[1] << 8) | (lpData[2] << 16) | (static_cast<DWORD>(lpData[3]) << 24)));
  }
  // Filed under the upper-case name, so a second write in other letters replaces the first, while
  // the value keeps the spelling it was last given. The unnamed value is filed under the empty
  // name.
  Sim().registry[StoreKey(hKey->view, hKey->root, hKey->path)][Upper(call.valueName)] =
      RegistryValue{call.valueName, dwType, call.data};
  return ERROR_SUCCESS;
}

// A key opened only to read leaves no trace in the records: only what a
// program changes, or tries to, is kept.
LSTATUS RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, PHKEY phkResult) {
  RegistryCall call = KeyCall("RegOpenKeyExA", hKey, lpSubKey, samDesired);
  call.options = ulOptions;
  // The view flags do not count as access. KEY_QUERY_VALUE with KEY_WOW64_64KEY is read-only, but
  // KEY_READ is not, as it also asks to enumerate and be notified.
  const bool readOnly = (samDesired & ~(KEY_QUERY_VALUE | KEY_WOW64_64KEY | KEY_WOW64_32KEY)) == 0;
  // The fault is asked for first, so a key that is both missing and set to fail answers access
  // denied.
  if (FaultFor(Op::RegOpenKey, call.key)) {
    call.result = ERROR_ACCESS_DENIED;
  } else if (Sim().registry.count(StoreKey(call.view, call.root, call.key)) == 0) {
    call.result = ERROR_FILE_NOT_FOUND;
  }
  if (!readOnly) Sim().registryCalls.push_back(call);
  if (call.result != ERROR_SUCCESS) return call.result;
  *phkResult = NewHandle(call);
  (*phkResult)->readOnly = readOnly;
  return ERROR_SUCCESS;
}

LSTATUS RegDeleteValueA(HKEY hKey, LPCSTR lpValueName) {
  const bool open = IsOpenKey(hKey);
  RegistryCall call = Call("RegDeleteValueA", open ? hKey : nullptr);
  call.valueName = lpValueName ? lpValueName : "";
  if (!open) {
    call.result = 6 /* ERROR_INVALID_HANDLE */;
  } else if (FaultFor(Op::RegDeleteValue, hKey->path)) {
    call.result = ERROR_ACCESS_DENIED;
  } else {
    // erase returns how many values it removed, so 0 means that there was no such value.
    auto& values = Sim().registry[StoreKey(hKey->view, hKey->root, hKey->path)];
    call.result = values.erase(Upper(call.valueName)) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
  }
  Sim().registryCalls.push_back(call);
  // The record above is kept for any outcome, the event only for a value that was really removed.
  if (call.result == ERROR_SUCCESS) NoteEvent("registry " + call.valueName + " removed");
  return call.result;
}

LSTATUS RegCloseKey(HKEY hKey) {
  const bool open = IsOpenKey(hKey);
  // open has to be tested first, because an unknown handle must not be read. A read-only key
  // closes without a record, to match its unrecorded opening.
  if (open && hKey->readOnly) {
    hKey->open = false;
    return ERROR_SUCCESS;
  }
  RegistryCall call = Call("RegCloseKey", open ? hKey : nullptr);
  call.result = open ? ERROR_SUCCESS : 6;
  Sim().registryCalls.push_back(call);
  if (open) hKey->open = false;
  return call.result;
}

// Reads without leaving a record. The type is written even when the buffer proves too small, and
// without lpcbData no data is copied.
LSTATUS RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
  if (!IsOpenKey(hKey)) return 6;  // ERROR_INVALID_HANDLE
  const auto& values = Sim().registry[StoreKey(hKey->view, hKey->root, hKey->path)];
  auto found = values.find(Upper(lpValueName ? lpValueName : ""));
  if (found == values.end()) return ERROR_FILE_NOT_FOUND;
  const RegistryValue& value = found->second;
  if (lpType) *lpType = value.type;
  if (lpcbData) {
    // A 4-byte value with a 2-byte buffer copies nothing, sets *lpcbData to 4 and returns 234.
    // With a null lpData the call just reports the size and succeeds.
    if (lpData && *lpcbData < value.data.size()) {
      *lpcbData = static_cast<DWORD>(value.data.size());
      return 234;  // ERROR_MORE_DATA
    }
    if (lpData) std::copy(value.data.begin(), value.data.end(), lpData);
    *lpcbData = static_cast<DWORD>(value.data.size());
  }
  return ERROR_SUCCESS;
}

namespace sim {

// Looks below HKLM in exactly the view given, without the redirection of ViewFor. It uses find
// rather than the index operator, so asking never creates a key. A missing key or value, another
// type or a size other than 4 gives nullopt.
std::optional<DWORD> Machine::RegistryDword(RegistryView view, const std::string& key, const std::string& name) const {
  auto found = Sim().registry.find(StoreKey(view, "HKLM", key));
  if (found == Sim().registry.end()) return std::nullopt;
  auto value = found->second.find(Upper(name));
  if (value == found->second.end() || value->second.type != REG_DWORD || value->second.data.size() != 4) {
    return std::nullopt;
  }
  const auto& d = value->second.data;
  return static_cast<DWORD>(d[0] | (d[1] << 8) | (d[2] << 16) | (static_cast<DWORD>(d[3]) << 24));
}

// Writes straight into the store, with no record and no event, so a prepared value is not mistaken
// for the program's own work. It creates the named key if needed, but not the keys above it. The
// bytes go in little-endian: 0x0102 becomes 02 01 00 00.
void Machine::SetRegistryDword(RegistryView view, const std::string& key, const std::string& name, DWORD value) {
  std::vector<BYTE> data{static_cast<BYTE>(value), static_cast<BYTE>(value >> 8), static_cast<BYTE>(value >> 16),
                         static_cast<BYTE>(value >> 24)};
  Sim().registry[StoreKey(view, "HKLM", key)][Upper(name)] = RegistryValue{name, REG_DWORD, data};
}

bool Machine::RegistryKeyExists(RegistryView view, const std::string& key) const {
  return Sim().registry.count(StoreKey(view, "HKLM", key)) != 0;
}

// Counts the read-only handles too, so a key left open shows here even though its opening was not
// recorded.
int Machine::OpenRegistryKeys() const {
  int open = 0;
  for (const auto& key : Sim().keys) open += key->open ? 1 : 0;
  return open;
}

}  // namespace sim
