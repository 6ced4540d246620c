#include <fw/BoundedCall.h>
#include <fw/HeldFile.h>

#include <cstring>
#include <memory>
#include <string>

#ifndef ERROR_STOPPED_ON_SYMLINK
#define ERROR_STOPPED_ON_SYMLINK 681L
#endif

namespace fw {

namespace {

bool SameText(const std::string& a, const std::string& b) { return ::lstrcmpiA(a.c_str(), b.c_str()) == 0; }

// The path spelt part by part as stored (long names), each part looked at
// without following it. False when a part is a reparse point (a symbolic
// link, a junction, a mount point) or a wildcard; a part that is missing
// ends the walk (the open then says why).
bool LongPathWithoutLinks(LPCSTR path, std::string& longPath) {
  char full[MAX_PATH * 2];
  const DWORD length = ::GetFullPathNameA(path, sizeof(full), full, nullptr);
  if (length == 0 || length >= sizeof(full)) return false;
  std::string given = full;
  if (given.find_first_of("*?") != std::string::npos) return false;
  // The root stays as given: "C:\" or "\\server\share\".
  size_t start = 3;
  if (given.rfind("\\\\", 0) == 0) {
    const size_t share = given.find('\\', 2);
    const size_t end = share == std::string::npos ? std::string::npos : given.find('\\', share + 1);
    if (end == std::string::npos) return false;
    start = end + 1;
  }
  longPath = given.substr(0, start);
  while (start < given.size()) {
    const size_t slash = given.find('\\', start);
    const std::string part = given.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    WIN32_FIND_DATAA data;
    const HANDLE found = ::FindFirstFileA((given.substr(0, slash)).c_str(), &data);
    if (found == INVALID_HANDLE_VALUE) {
      longPath += given.substr(start);
      return true;
    }
    ::FindClose(found);
    if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return false;
    if (!longPath.empty() && longPath.back() != '\\') longPath += '\\';
    longPath += data.cFileName;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return true;
}

// What the handle reached, as a plain path: "\\?\C:\..." becomes "C:\...",
// "\\?\UNC\server\..." becomes "\\server\...".
std::string ReachedPath(HANDLE file) {
  char reached[MAX_PATH * 2];
  const DWORD length =
      ::GetFinalPathNameByHandleA(file, reached, sizeof(reached), FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  if (length == 0 || length >= sizeof(reached)) return std::string();
  std::string path = reached;
  if (path.rfind("\\\\?\\UNC\\", 0) == 0) return "\\\\" + path.substr(8);
  if (path.rfind("\\\\?\\", 0) == 0) return path.substr(4);
  return path;
}

struct OpenAttempt {
  std::string path;
  DWORD flags;
  HANDLE file = INVALID_HANDLE_VALUE;
  DWORD error = 0;
};

}  // namespace

bool CHeldFile::Open(LPCSTR path, LinksOnPath links) {
  Close();
  m_openError = 0;
  std::string longPath;
  if (links == LinksOnPath::Refused && !LongPathWithoutLinks(path, longPath)) {
    m_openError = ERROR_STOPPED_ON_SYMLINK;
    return false;
  }
  // A reparse point as the file's own name is opened itself, not followed.
  auto attempt = std::make_shared<OpenAttempt>();
  attempt->path = path;
  attempt->flags = FILE_ATTRIBUTE_NORMAL | (links == LinksOnPath::Refused ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
  bool timedOut = false;
  // Another program's oplock on the file would hold this open up until it
  // is acknowledged, which it may never be.
  const bool opened = CallWithinBound(
      [attempt] {
        attempt->file = ::CreateFileA(attempt->path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      attempt->flags, nullptr);
        attempt->error = ::GetLastError();
        return attempt->file != INVALID_HANDLE_VALUE;
      },
      kFileCallBoundMs, &timedOut);
  if (!opened) {
    m_openError = timedOut ? ERROR_TIMEOUT : attempt->error;
    return false;
  }
  HANDLE file = attempt->file;
  // A device or pipe could hand out other bytes at every read, or none.
  if (::GetFileType(file) != FILE_TYPE_DISK) {
    ::CloseHandle(file);
    m_openError = ERROR_NOT_SUPPORTED;
    return false;
  }
  if (links == LinksOnPath::Refused) {
    BY_HANDLE_FILE_INFORMATION facts{};
    // A further hard link needs no right on the file: a user can give a file
    // they cannot read a name of their own.
    const bool plain = ::GetFileInformationByHandle(file, &facts) &&
                       !(facts.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) && facts.nNumberOfLinks == 1 &&
                       SameText(ReachedPath(file), longPath);
    if (!plain) {
      ::CloseHandle(file);
      m_openError = ERROR_STOPPED_ON_SYMLINK;
      return false;
    }
  }
  m_handle = file;
  return true;
}

bool CHeldFile::Read(size_t maxBytes, std::string& bytes) {
  bytes.clear();
  LARGE_INTEGER start{};
  if (m_handle == nullptr || !::SetFilePointerEx(m_handle, start, nullptr, FILE_BEGIN)) return false;
  constexpr size_t kChunk = 0x100000;
  for (;;) {
    const size_t wanted = maxBytes - bytes.size() < kChunk ? maxBytes - bytes.size() : kChunk;
    if (wanted == 0) return true;
    const size_t done = bytes.size();
    bytes.resize(done + wanted);
    DWORD read = 0;
    if (!::ReadFile(m_handle, &bytes[done], static_cast<DWORD>(wanted), &read, nullptr)) {
      bytes.clear();
      return false;
    }
    bytes.resize(done + read);
    if (read == 0) return true;
  }
}

void CHeldFile::Close() {
  if (m_handle != nullptr) ::CloseHandle(m_handle);
  m_handle = nullptr;
}

}  // namespace fw
