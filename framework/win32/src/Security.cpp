// Trust on real Windows: reparse points, the owner and the access list read
// through a handle opened on the name itself, never on where a link leads.
#include "../../src/SecurityFace.h"

#include <fw/AccessList.h>

#include <aclapi.h>
#include <sddl.h>

#include <string>

namespace fw {

namespace {

std::string SidText(PSID sid) {
  LPSTR text = nullptr;
  if (sid == nullptr || !::ConvertSidToStringSidA(sid, &text)) return std::string();
  std::string result = text;
  ::LocalFree(text);
  return result;
}

std::string RunningUserSid() {
  HANDLE token = nullptr;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) return std::string();
  BYTE user[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE] = {};
  DWORD needed = 0;
  std::string sid;
  if (::GetTokenInformation(token, TokenUser, user, sizeof(user), &needed)) {
    sid = SidText(reinterpret_cast<TOKEN_USER*>(user)->User.Sid);
  }
  ::CloseHandle(token);
  return sid;
}

// The entries as GetAce shows them. False when one cannot be read.
bool ReadAccessList(PACL dacl, AccessList& access) {
  if (dacl == nullptr) {
    access.reset();
    return true;
  }
  access.emplace();
  for (DWORD i = 0; i < dacl->AceCount; ++i) {
    void* raw = nullptr;
    if (!::GetAce(dacl, i, &raw)) return false;
    const ACE_HEADER* header = static_cast<const ACE_HEADER*>(raw);
    AccessEntry entry{header->AceType, header->AceFlags, 0, std::string()};
    // These kinds have the mask and then the SID at the head of their body.
    const bool sidFirst = header->AceType == ACCESS_ALLOWED_ACE_TYPE || header->AceType == ACCESS_DENIED_ACE_TYPE ||
                          header->AceType == ACCESS_ALLOWED_CALLBACK_ACE_TYPE ||
                          header->AceType == ACCESS_DENIED_CALLBACK_ACE_TYPE;
    // Every kind of entry has its mask right after the header.
    entry.mask = static_cast<const ACCESS_ALLOWED_ACE*>(raw)->Mask;
    if (sidFirst) entry.sid = SidText(const_cast<DWORD*>(&static_cast<const ACCESS_ALLOWED_ACE*>(raw)->SidStart));
    access->push_back(entry);
  }
  return true;
}

// The name the handle really leads to, against the one asked for: a link
// in the path (or one a file system shows only this way) leads elsewhere.
bool HandleLeadsElsewhere(HANDLE handle, LPCSTR path) {
  char full[MAX_PATH * 2];
  char final[MAX_PATH * 2];
  const DWORD fullLength = ::GetFullPathNameA(path, sizeof(full), full, nullptr);
  const DWORD finalLength = ::GetFinalPathNameByHandleA(handle, final, sizeof(final), FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  if (fullLength == 0 || fullLength >= sizeof(full) || finalLength == 0 || finalLength >= sizeof(final)) return true;
  return LeadsElsewhere(full, final);
}

Trust InspectHandle(HANDLE handle, LPCSTR path, DWORD* hardLinks, bool* folder = nullptr) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!::GetFileInformationByHandle(handle, &info)) return Trust::Unknown;
  if (hardLinks) *hardLinks = info.nNumberOfLinks;
  if (folder) *folder = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  SecurityFacts facts;
  facts.reparsePoint = (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  facts.leadsElsewhere = HandleLeadsElsewhere(handle, path);
  if (facts.reparsePoint || facts.leadsElsewhere) return JudgeSecurity(facts, std::string());

  PSID owner = nullptr;
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (::GetSecurityInfo(handle, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner,
                        nullptr, &dacl, nullptr, &descriptor) != ERROR_SUCCESS) {
    return Trust::Unknown;
  }
  facts.owner = SidText(owner);
  const bool read = (owner == nullptr || !facts.owner.empty()) && ReadAccessList(dacl, facts.access);
  ::LocalFree(descriptor);
  return read ? JudgeSecurity(facts, RunningUserSid()) : Trust::Unknown;
}

HANDLE OpenWithoutFollowing(LPCSTR path, DWORD share) {
  return ::CreateFileA(path, READ_CONTROL | FILE_READ_ATTRIBUTES, share, nullptr, OPEN_EXISTING,
                       FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

bool IsMissingError(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

}  // namespace

Trust face::InspectPath(LPCSTR path, DWORD* hardLinks) {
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

OwnName face::InspectOwnName(LPCSTR path) {
  HANDLE handle = OpenWithoutFollowing(path, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
  if (handle == INVALID_HANDLE_VALUE) return IsMissingError(::GetLastError()) ? OwnName::Free : OwnName::Stray;
  bool folder = true;
  const Trust trust = InspectHandle(handle, path, nullptr, &folder);
  ::CloseHandle(handle);
  return trust == Trust::Trusted && !folder ? OwnName::OwnFile : OwnName::Stray;
}

bool face::RemoveOwnFile(LPCSTR path) {
  // Opened on the name itself: a link is inspected (and refused), never followed.
  HANDLE handle = ::CreateFileA(path, DELETE | READ_CONTROL | FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return IsMissingError(::GetLastError());
  DWORD hardLinks = 0;
  bool folder = true;
  bool removed = false;
  const Trust trust = InspectHandle(handle, path, &hardLinks, &folder);
  if (MayBelieveOwnFile(trust, hardLinks) && !folder) {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    removed = ::SetFileInformationByHandle(handle, FileDispositionInfo, &disposition, sizeof(disposition)) != FALSE;
  }
  ::CloseHandle(handle);
  return removed;
}

namespace {

// Owned by the administrators, not by the account that runs now: with UAC
// off an administrator's own account would own the file, and the next run
// under another account (SYSTEM's start-up script) would take it for
// someone else's. The access list is inherited from the folder as ever.
HANDLE CreateOwnedByAdministrators(const std::string& name) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (::ConvertStringSecurityDescriptorToSecurityDescriptorA("O:BA", SDDL_REVISION_1, &descriptor, nullptr)) {
    SECURITY_ATTRIBUTES attributes{sizeof(attributes), descriptor, FALSE};
    HANDLE file = ::CreateFileA(name.c_str(), GENERIC_WRITE, 0, &attributes, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    const DWORD error = ::GetLastError();
    ::LocalFree(descriptor);
    // An account that may not name the administrators as owner makes it as its own.
    if (file != INVALID_HANDLE_VALUE || error != ERROR_INVALID_OWNER) {
      ::SetLastError(error);
      return file;
    }
  }
  return ::CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Another run checks the data folder's names before it waits for the lock,
// each through a handle held for a moment; a name open there cannot be
// replaced. Such a move is tried again, for a second at most.
bool MoveOverOwnName(LPCSTR fresh, LPCSTR path) {
  for (int attempt = 0;; ++attempt) {
    if (::MoveFileExA(fresh, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    const DWORD error = ::GetLastError();
    if ((error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED) || attempt == 20) return false;
    ::Sleep(50);
  }
}

}  // namespace

bool face::ReplaceFileContent(LPCSTR path, const std::string& bytes) {
  HANDLE file = INVALID_HANDLE_VALUE;
  std::string fresh;
  for (const std::string& name : TransientNamesOf(path)) {
    if (file != INVALID_HANDLE_VALUE) break;
    fresh = name;
    file = CreateOwnedByAdministrators(fresh);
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
  ok = ok && MoveOverOwnName(fresh.c_str(), path);
  if (!ok) ::DeleteFileA(fresh.c_str());
  return ok;
}

bool face::ReadOwnFile(LPCSTR path, size_t maxBytes, std::string& bytes) {
  bytes.clear();
  HANDLE file = ::CreateFileA(path, GENERIC_READ | READ_CONTROL, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD hardLinks = 0;
  const Trust trust = InspectHandle(file, path, &hardLinks);
  bool ok = MayBelieveOwnFile(trust, hardLinks);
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
