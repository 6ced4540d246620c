// The package's check of the data folder, a custom action (DLL) that runs
// before the installation changes anything. Any user may create folders in
// C:\ProgramData: one made before the package, as a link (junction, mount
// point, symbolic link) to a folder of that user's choice or as a folder the
// user owns, would have the installer, as SYSTEM, write into it, delete
// there and set access lists. Such a folder ends the installation with
// 1603 and a line in the installer's log that says why; the folder and
// what it leads to stay as they are.
#include <windows.h>
#include <aclapi.h>
#include <msi.h>
#include <msiquery.h>
#include <sddl.h>

#include <string>

namespace {

std::wstring Property(MSIHANDLE install, const wchar_t* name) {
  wchar_t empty[1] = L"";
  DWORD length = 0;
  if (::MsiGetPropertyW(install, name, empty, &length) != ERROR_MORE_DATA) return std::wstring();
  std::wstring value(length + 1, L'\0');
  length = static_cast<DWORD>(value.size());
  if (::MsiGetPropertyW(install, name, &value[0], &length) != ERROR_SUCCESS) return std::wstring();
  value.resize(length);
  return value;
}

// One line in the installer's log (and, with a user interface, a box).
void Tell(MSIHANDLE install, const std::wstring& text) {
  MSIHANDLE record = ::MsiCreateRecord(0);
  ::MsiRecordSetStringW(record, 0, text.c_str());
  ::MsiProcessMessage(install, static_cast<INSTALLMESSAGE>(INSTALLMESSAGE_ERROR | MB_OK | MB_ICONERROR), record);
  ::MsiCloseHandle(record);
}

bool IsSid(PSID sid, WELL_KNOWN_SID_TYPE type) {
  BYTE known[SECURITY_MAX_SID_SIZE];
  DWORD size = sizeof(known);
  return ::CreateWellKnownSid(type, nullptr, known, &size) && ::EqualSid(sid, known);
}

bool IsTrustedInstaller(PSID sid) {
  PSID trustedInstaller = nullptr;
  if (!::ConvertStringSidToSidW(L"S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464", &trustedInstaller)) {
    return false;
  }
  const bool same = ::EqualSid(sid, trustedInstaller);
  ::LocalFree(trustedInstaller);
  return same;
}

// The account this check runs as, when it is an administrator itself: a
// folder it made is as good as the administrators' own.
bool IsInstallingAdministrator(PSID sid) {
  HANDLE token = nullptr;
  if (!::OpenThreadToken(::GetCurrentThread(), TOKEN_QUERY, TRUE, &token) &&
      !::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) {
    return false;
  }
  BYTE buffer[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
  DWORD needed = 0;
  const bool same = ::GetTokenInformation(token, TokenUser, buffer, sizeof(buffer), &needed) &&
                    ::EqualSid(sid, reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid);
  ::CloseHandle(token);
  BYTE administrators[SECURITY_MAX_SID_SIZE];
  DWORD size = sizeof(administrators);
  BOOL member = FALSE;
  return same && ::CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, administrators, &size) &&
         ::CheckTokenMembership(nullptr, administrators, &member) && member;
}

std::wstring AccountOf(PSID sid) {
  wchar_t name[256], domain[256];
  DWORD nameSize = 256, domainSize = 256;
  SID_NAME_USE use;
  if (::LookupAccountSidW(nullptr, sid, name, &nameSize, domain, &domainSize, &use)) {
    return domain[0] ? std::wstring(domain) + L"\\" + name : std::wstring(name);
  }
  wchar_t* text = nullptr;
  if (!::ConvertSidToStringSidW(sid, &text)) return L"?";
  std::wstring account(text);
  ::LocalFree(text);
  return account;
}

// Where the handle really leads, as a DOS path without "\\?\"; empty when
// Windows cannot tell.
std::wstring FinalPath(HANDLE handle) {
  wchar_t final[MAX_PATH * 2];
  const DWORD length = ::GetFinalPathNameByHandleW(handle, final, MAX_PATH * 2, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  if (length == 0 || length >= MAX_PATH * 2) return std::wstring();
  std::wstring path(final, length);
  return path.compare(0, 4, L"\\\\?\\") == 0 ? path.substr(4) : path;
}

// Empty when the folder is missing or may be used; otherwise why not.
std::wstring Fault(const std::wstring& folder) {
  HANDLE handle = ::CreateFileW(folder.c_str(), READ_CONTROL | FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return std::wstring();
    return L"l\u00e4sst sich nicht pr\u00fcfen (Fehler " + std::to_wstring(error) + L")";
  }
  std::wstring fault;
  BY_HANDLE_FILE_INFORMATION info;
  if (!::GetFileInformationByHandle(handle, &info)) {
    fault = L"l\u00e4sst sich nicht pr\u00fcfen (Fehler " + std::to_wstring(::GetLastError()) + L")";
  } else if (!(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    fault = L"ist kein Ordner";
  } else {
    // A reparse point, or a name that leads elsewhere (a link in the path,
    // or one that a file system shows only this way).
    wchar_t full[MAX_PATH * 2];
    const DWORD fullLength = ::GetFullPathNameW(folder.c_str(), MAX_PATH * 2, full, nullptr);
    const std::wstring final = FinalPath(handle);
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) || fullLength == 0 || final.empty() ||
        ::lstrcmpiW(final.c_str(), full) != 0) {
      fault = L"ist eine Verkn\u00fcpfung (Link, Abzweigung oder Bereitstellungspunkt)";
      if (!final.empty() && ::lstrcmpiW(final.c_str(), full) != 0) fault += L" nach " + final;
    } else {
      PSID owner = nullptr;
      PSECURITY_DESCRIPTOR descriptor = nullptr;
      const DWORD error = ::GetSecurityInfo(handle, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr,
                                            nullptr, nullptr, &descriptor);
      if (error != ERROR_SUCCESS || owner == nullptr) {
        fault = L"l\u00e4sst sich nicht pr\u00fcfen (Fehler " + std::to_wstring(error) + L")";
      } else if (!IsSid(owner, WinLocalSystemSid) && !IsSid(owner, WinBuiltinAdministratorsSid) &&
                 !IsTrustedInstaller(owner) && !IsInstallingAdministrator(owner)) {
        fault = L"geh\u00f6rt " + AccountOf(owner) + L", nicht SYSTEM, den Administratoren oder TrustedInstaller";
      }
      if (descriptor) ::LocalFree(descriptor);
    }
  }
  ::CloseHandle(handle);
  return fault;
}

// A folder found there, an earlier package's among them (which let users
// read and run what lies inside), gets the package's list again, passed on
// to what inherits from it: the program's own files would otherwise keep
// what they inherited, whatever Windows Installer does with the folder.
// Users need nothing there, and one who may read a file could hold an
// oplock on it. A list that cannot be set stays as it was: the folder is
// safe all the same, and the log says so.
void SetAgain(MSIHANDLE install, const std::wstring& folder, PSECURITY_DESCRIPTOR descriptor) {
  BOOL present = FALSE;
  BOOL defaulted = FALSE;
  PACL dacl = nullptr;
  DWORD error = ERROR_INVALID_SECURITY_DESCR;
  if (::GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted) && present && dacl != nullptr) {
    std::wstring name = folder;
    error = ::SetNamedSecurityInfoW(&name[0], SE_FILE_OBJECT,
                                    DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                    dacl, nullptr);
  }
  if (error == ERROR_SUCCESS) return;
  MSIHANDLE record = ::MsiCreateRecord(0);
  const std::wstring text = L"Pelmora: Die Rechte des Datenordners " + folder +
                            L" lie\u00dfen sich nicht neu setzen (Fehler " + std::to_wstring(error) + L").";
  ::MsiRecordSetStringW(record, 0, text.c_str());
  ::MsiProcessMessage(install, INSTALLMESSAGE_INFO, record);
  ::MsiCloseHandle(record);
}

}  // namespace

// The deferred action MakeDataFolder, as LocalSystem, right before the
// script's first step in the data folder: the immediate check ran while
// the script was written, and a user could have made the folder since. A
// missing folder is made here, owned by SYSTEM with the package's access
// list, so that no user can make or replace it before the package writes
// there; one found is checked again and given that list. CustomActionData: the folder, "|",
// the folder's security descriptor in SDDL.
extern "C" __declspec(dllexport) UINT __stdcall MakeDataFolder(MSIHANDLE install) {
  const std::wstring data = Property(install, L"CustomActionData");
  const size_t bar = data.find(L'|');
  std::wstring folder = data.substr(0, bar);
  while (folder.size() > 3 && folder.back() == L'\\') folder.pop_back();
  if (folder.empty() || bar == std::wstring::npos) {
    Tell(install, L"Pelmora: Der Datenordner ist unbekannt (CustomActionData leer). Nichts wurde installiert.");
    return ERROR_INSTALL_FAILURE;
  }
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(data.c_str() + bar + 1, SDDL_REVISION_1, &descriptor,
                                                              nullptr)) {
    Tell(install, L"Pelmora: Die Rechte des Datenordners sind ung\u00fcltig. Nichts wurde installiert.");
    return ERROR_INSTALL_FAILURE;
  }
  SECURITY_ATTRIBUTES attributes{sizeof(attributes), descriptor, FALSE};
  const bool made = ::CreateDirectoryW(folder.c_str(), &attributes) != FALSE;
  const DWORD error = made ? ERROR_SUCCESS : ::GetLastError();
  const std::wstring fault =
      made ? std::wstring()
           : error == ERROR_ALREADY_EXISTS ? Fault(folder)
                                           : L"l\u00e4sst sich nicht anlegen (Fehler " + std::to_wstring(error) + L")";
  if (!made && fault.empty()) SetAgain(install, folder, descriptor);
  ::LocalFree(descriptor);
  if (fault.empty()) return ERROR_SUCCESS;
  Tell(install, L"Pelmora: Der Datenordner " + folder + L" " + fault +
                    L". Pelmora wird nicht installiert; der Ordner bleibt, wie er ist.");
  return ERROR_INSTALL_FAILURE;
}

// The immediate action CheckDataFolder: reads the folder from DATADIR.
extern "C" __declspec(dllexport) UINT __stdcall CheckDataFolder(MSIHANDLE install) {
  std::wstring folder = Property(install, L"DATADIR");
  while (folder.size() > 3 && folder.back() == L'\\') folder.pop_back();
  if (folder.empty()) {
    Tell(install, L"Pelmora: Der Datenordner ist unbekannt (DATADIR leer). Nichts wurde installiert.");
    return ERROR_INSTALL_FAILURE;
  }
  const std::wstring fault = Fault(folder);
  if (fault.empty()) return ERROR_SUCCESS;
  Tell(install, L"Pelmora: Der Datenordner " + folder + L" " + fault +
                    L". Pelmora wird nicht installiert; der Ordner bleibt, wie er ist. Entfernen Sie ihn als "
                    L"Administrator (den Ordner selbst, nicht das, wohin er f\u00fchrt), und installieren Sie erneut.");
  return ERROR_INSTALL_FAILURE;
}
