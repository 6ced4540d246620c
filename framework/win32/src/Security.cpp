// Trust on real Windows: reparse points, the owner and the access list read
// through a handle opened on the name itself, never on where a link leads.
#include "../../src/SecurityFace.h"

#include <aclapi.h>
#include <sddl.h>

#include <cstring>
#include <string>

namespace fw {

namespace {

// What lets someone change a file or folder, or what is made inside it.
constexpr DWORD kChangingRights = FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_DELETE_CHILD | DELETE | WRITE_DAC |
                                  WRITE_OWNER | GENERIC_WRITE | GENERIC_ALL;

class CTrustedSids {
 public:
  CTrustedSids() {
    DWORD size = sizeof(m_system);
    ::CreateWellKnownSid(WinLocalSystemSid, nullptr, m_system, &size);
    size = sizeof(m_administrators);
    ::CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, m_administrators, &size);
    size = sizeof(m_creatorOwner);
    ::CreateWellKnownSid(WinCreatorOwnerSid, nullptr, m_creatorOwner, &size);
    ::ConvertStringSidToSidA("S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464", &m_trustedInstaller);
    HANDLE token = nullptr;
    if (::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) {
      DWORD needed = 0;
      if (::GetTokenInformation(token, TokenUser, m_user, sizeof(m_user), &needed)) {
        m_userSid = reinterpret_cast<TOKEN_USER*>(m_user)->User.Sid;
      }
      ::CloseHandle(token);
    }
  }
  ~CTrustedSids() {
    if (m_trustedInstaller) ::LocalFree(m_trustedInstaller);
  }

  bool IsTrusted(PSID sid) const {
    return ::EqualSid(sid, const_cast<BYTE*>(m_system)) || ::EqualSid(sid, const_cast<BYTE*>(m_administrators)) ||
           (m_trustedInstaller && ::EqualSid(sid, m_trustedInstaller)) || (m_userSid && ::EqualSid(sid, m_userSid));
  }
  bool IsCreatorOwner(PSID sid) const { return ::EqualSid(sid, const_cast<BYTE*>(m_creatorOwner)); }

 private:
  BYTE m_system[SECURITY_MAX_SID_SIZE] = {};
  BYTE m_administrators[SECURITY_MAX_SID_SIZE] = {};
  BYTE m_creatorOwner[SECURITY_MAX_SID_SIZE] = {};
  PSID m_trustedInstaller = nullptr;
  BYTE m_user[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE] = {};
  PSID m_userSid = nullptr;
};

// The allowed entries, inherit-only ones included: they reach what is made inside.
bool OthersMayChange(const CTrustedSids& trusted, PACL dacl) {
  if (dacl == nullptr) return true;  // no access list: everyone may do everything
  for (DWORD i = 0; i < dacl->AceCount; ++i) {
    void* entry = nullptr;
    if (!::GetAce(dacl, i, &entry)) return true;
    const ACE_HEADER* header = static_cast<const ACE_HEADER*>(entry);
    if (header->AceType != ACCESS_ALLOWED_ACE_TYPE) continue;
    const ACCESS_ALLOWED_ACE* allowed = static_cast<const ACCESS_ALLOWED_ACE*>(entry);
    if (!(allowed->Mask & kChangingRights)) continue;
    PSID sid = const_cast<DWORD*>(&allowed->SidStart);
    if (trusted.IsTrusted(sid)) continue;
    // What we make inside is ours: its creator is trusted.
    if ((header->AceFlags & INHERIT_ONLY_ACE) && trusted.IsCreatorOwner(sid)) continue;
    return true;
  }
  return false;
}

// The name the handle really leads to, against the one asked for: a link
// in the path (or one a file system shows only this way) leads elsewhere.
bool LeadsElsewhere(HANDLE handle, LPCSTR path) {
  char full[MAX_PATH * 2];
  char final[MAX_PATH * 2];
  const DWORD fullLength = ::GetFullPathNameA(path, sizeof(full), full, nullptr);
  const DWORD finalLength = ::GetFinalPathNameByHandleA(handle, final, sizeof(final), FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  if (fullLength == 0 || fullLength >= sizeof(full) || finalLength == 0 || finalLength >= sizeof(final)) return true;
  const char* shown = final;
  if (std::strncmp(shown, "\\\\?\\", 4) == 0) shown += 4;
  return ::lstrcmpiA(shown, full) != 0;
}

Trust InspectHandle(HANDLE handle, LPCSTR path, DWORD* hardLinks) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!::GetFileInformationByHandle(handle, &info)) return Trust::Unknown;
  if (hardLinks) *hardLinks = info.nNumberOfLinks;
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) || LeadsElsewhere(handle, path)) return Trust::Link;

  PSID owner = nullptr;
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (::GetSecurityInfo(handle, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner,
                        nullptr, &dacl, nullptr, &descriptor) != ERROR_SUCCESS) {
    return Trust::Unknown;
  }
  const CTrustedSids trusted;
  Trust trust = Trust::Trusted;
  if (owner == nullptr || !trusted.IsTrusted(owner)) {
    trust = Trust::ForeignOwner;
  } else if (OthersMayChange(trusted, dacl)) {
    trust = Trust::OthersMayWrite;
  }
  ::LocalFree(descriptor);
  return trust;
}

HANDLE OpenWithoutFollowing(LPCSTR path, DWORD share) {
  return ::CreateFileA(path, READ_CONTROL | FILE_READ_ATTRIBUTES, share, nullptr, OPEN_EXISTING,
                       FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

bool IsMissingError(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

}  // namespace

Trust InspectPath(LPCSTR path, DWORD* hardLinks) {
  HANDLE handle = OpenWithoutFollowing(path, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
  if (handle == INVALID_HANDLE_VALUE) return IsMissingError(::GetLastError()) ? Trust::Missing : Trust::Unknown;
  const Trust trust = InspectHandle(handle, path, hardLinks);
  ::CloseHandle(handle);
  return trust;
}

CHeldFolder::~CHeldFolder() {
  if (m_handle) ::CloseHandle(m_handle);
}

Trust CHeldFolder::Open(LPCSTR path) {
  if (m_handle) ::CloseHandle(m_handle);
  m_handle = nullptr;
  // Without delete sharing nobody can rename or remove the folder while it is held.
  HANDLE handle = OpenWithoutFollowing(path, FILE_SHARE_READ | FILE_SHARE_WRITE);
  if (handle == INVALID_HANDLE_VALUE) return IsMissingError(::GetLastError()) ? Trust::Missing : Trust::Unknown;
  BY_HANDLE_FILE_INFORMATION info;
  Trust trust = InspectHandle(handle, path, nullptr);
  if (trust == Trust::Trusted && (!::GetFileInformationByHandle(handle, &info) ||
                                  !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))) {
    trust = Trust::Unknown;
  }
  if (trust == Trust::Trusted) {
    m_handle = handle;
  } else {
    ::CloseHandle(handle);
  }
  return trust;
}

bool ReplaceFileContent(LPCSTR path, const std::string& bytes) {
  HANDLE file = INVALID_HANDLE_VALUE;
  std::string fresh;
  for (int n = 1; n <= 100 && file == INVALID_HANDLE_VALUE; ++n) {
    fresh = std::string(path) + ".neu-" + std::to_string(n);
    file = ::CreateFileA(fresh.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE && ::GetLastError() != ERROR_FILE_EXISTS && ::GetLastError() != ERROR_ALREADY_EXISTS) {
      return false;
    }
  }
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = bytes.empty() || (::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                              written == bytes.size());
  ok = ::FlushFileBuffers(file) && ok;
  ok = ::CloseHandle(file) && ok;
  // The move replaces the name itself, whatever it was: a link goes, its target stays.
  ok = ok && ::MoveFileExA(fresh.c_str(), path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!ok) ::DeleteFileA(fresh.c_str());
  return ok;
}

bool ReadOwnFile(LPCSTR path, size_t maxBytes, std::string& bytes) {
  bytes.clear();
  HANDLE file = ::CreateFileA(path, GENERIC_READ | READ_CONTROL, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD hardLinks = 0;
  bool ok = InspectHandle(file, path, &hardLinks) == Trust::Trusted && hardLinks == 1;
  LARGE_INTEGER size;
  ok = ok && ::GetFileSizeEx(file, &size);
  if (ok) {
    bytes.resize(static_cast<ULONGLONG>(size.QuadPart) < maxBytes ? static_cast<size_t>(size.QuadPart) : maxBytes);
    DWORD read = 0;
    ok = bytes.empty() || (::ReadFile(file, &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr) &&
                           read == bytes.size());
  }
  ::CloseHandle(file);
  if (!ok) bytes.clear();
  return ok;
}

bool ReplaceTextFileContent(LPCSTR path, const std::string& text) {
  std::string bytes;
  for (char c : text) bytes += c == '\n' ? "\r\n" : std::string(1, c);
  return ReplaceFileContent(path, bytes);
}

bool ReadOwnTextFile(LPCSTR path, size_t maxBytes, std::string& text) {
  std::string bytes;
  const bool ok = ReadOwnFile(path, maxBytes, bytes);
  text.clear();
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) text += bytes[i];
  }
  return ok;
}

namespace face {

CMachineLock::Result TryLockFile(LPCSTR lockFile, HANDLE& handle) {
  // Only SYSTEM and the administrators may open it: an ordinary user can
  // neither take it first nor hold it open.
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!::ConvertStringSecurityDescriptorToSecurityDescriptorA("D:P(A;;FA;;;SY)(A;;FA;;;BA)", SDDL_REVISION_1,
                                                              &descriptor, nullptr)) {
    return CMachineLock::Result::Denied;
  }
  SECURITY_ATTRIBUTES attributes{sizeof(attributes), descriptor, FALSE};
  // No sharing: a second opener gets a sharing violation while it is held,
  // and the lock ends with the handle, also when the process ends abruptly.
  // The file stays: deleted on close, a user's handle that only reads its
  // attributes (which listing the folder allows, sharing or not) would keep
  // it pending deletion, and every later open would fail as denied.
  handle = ::CreateFileA(lockFile, GENERIC_READ | GENERIC_WRITE, 0, &attributes, OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN,
                         nullptr);
  const DWORD error = ::GetLastError();
  ::LocalFree(descriptor);
  if (handle != INVALID_HANDLE_VALUE) return CMachineLock::Result::Taken;
  handle = nullptr;
  return error == ERROR_SHARING_VIOLATION ? CMachineLock::Result::Busy : CMachineLock::Result::Denied;
}

void UnlockFile(HANDLE handle) { ::CloseHandle(handle); }

}  // namespace face

}  // namespace fw
