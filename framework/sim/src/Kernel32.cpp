// kernel32 of the simulated machine: files, folders, time, system kind.
#include "State.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

using namespace sim;
using namespace sim::detail;

namespace {

// Windows drops "." components and lets ".." take away the one before, in
// every path it is given; it takes "/" for "\\" and drops trailing dots and
// spaces from the last component.
std::string WithoutDotComponents(const std::string& givenPath) {
  std::string path = givenPath;
  for (char& c : path) c = c == '/' ? '\\' : c;
  // A relative path starts in the working folder; one from the root, on its drive.
  const bool hasDrive = path.size() >= 2 && path[1] == ':';
  const bool fromRoot = !path.empty() && path[0] == '\\';
  if (!hasDrive && !path.empty()) {
    const std::string& current = Sim().currentDirectory;
    path = fromRoot ? (path.rfind("\\\\", 0) == 0 ? path : current.substr(0, 2) + path) : current + "\\" + path;
  }
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t slash = path.find('\\', start);
    const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part == "..") {
      if (parts.size() > 1) parts.pop_back();
    } else if (part != ".") {
      parts.push_back(part);
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  if (parts.size() > 1) {
    std::string& last = parts.back();
    while (!last.empty() && (last.back() == '.' || last.back() == ' ')) last.pop_back();
  }
  std::string joined;
  for (size_t i = 0; i < parts.size(); ++i) joined += (i == 0 ? "" : "\\") + parts[i];
  return joined;
}

// The path with each component that exists spelt as stored: 8.3 aliases
// become the long names they stand for. A folder on the way that is a
// symbolic link or junction leads to its target (the last part stays as it
// is: its callers look at the link itself); crossedLink tells whether one,
// the last part included, is a link.
std::string WithLongNames(const std::string& path, bool* crossedLink = nullptr) {
  if (crossedLink != nullptr) *crossedLink = false;
  std::string resolved;
  size_t start = 0;
  for (;;) {
    const size_t slash = path.find('\\', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const std::string candidate = resolved.empty() ? part : resolved + "\\" + part;
    if (!resolved.empty() && Find(candidate) == nullptr) {
      for (const auto& entry : Sim().files) {
        if (entry.second.shortName == Upper(part) && Upper(ParentOf(entry.second.path)) == Upper(resolved)) {
          part = NameOf(entry.second.path);
        }
      }
    }
    resolved = resolved.empty() ? part : resolved + "\\" + part;
    const Node* node = Find(resolved);
    const bool link = node != nullptr && node->symbolicLink;
    if (link && crossedLink != nullptr) *crossedLink = true;
    if (slash == std::string::npos) return resolved;
    if (link) resolved = node->linkTarget;
    start = slash + 1;
  }
}

}  // namespace

namespace sim::detail {

bool PathCrossesLink(const std::string& givenPath) {
  bool crossed = false;
  const std::string programPath = givenPath.rfind("\\\\?\\", 0) == 0 ? givenPath.substr(4) : WithoutDotComponents(givenPath);
  WithLongNames(programPath, &crossed);
  return crossed;
}

std::string Resolve(const std::string& givenPath) {
  static const std::string system32 = "C:\\WINDOWS\\SYSTEM32";
  static const std::string sysNative = "C:\\WINDOWS\\SYSNATIVE";
  const bool literal = givenPath.rfind("\\\\?\\", 0) == 0;  // a "\\?\\" path is taken as it is
  const std::string programPath = literal ? givenPath.substr(4) : WithoutDotComponents(givenPath);
  const std::string upper = Upper(programPath);
  auto startsWith = [&](const std::string& folder) {
    return upper.rfind(folder, 0) == 0 && (upper.size() == folder.size() || upper[folder.size()] == '\\');
  };
  // Short names are looked up in the folder the path leads to once redirected;
  // SysNative exists for WOW64 programs only.
  if (Sim().platform != Platform::Windows64Wow64) return WithLongNames(programPath);
  if (startsWith(sysNative)) return WithLongNames("C:\\Windows\\System32" + programPath.substr(sysNative.size()));
  if (startsWith(system32)) return WithLongNames("C:\\Windows\\SysWOW64" + programPath.substr(system32.size()));
  return WithLongNames(programPath);
}

// 2024-03-01 08:00:00.000 at 0, within March.
SYSTEMTIME ClockTime(std::uint64_t now) {
  const std::uint64_t ms = now + 8ull * 3600 * 1000;
  const std::uint64_t days = ms / 86400000;
  SYSTEMTIME time{};
  time.wYear = 2024;
  time.wMonth = 3;
  time.wDay = static_cast<WORD>(1 + days % 31);
  time.wDayOfWeek = static_cast<WORD>((5 + days) % 7);
  time.wHour = static_cast<WORD>(ms / 3600000 % 24);
  time.wMinute = static_cast<WORD>(ms / 60000 % 60);
  time.wSecond = static_cast<WORD>(ms / 1000 % 60);
  time.wMilliseconds = static_cast<WORD>(ms % 1000);
  return time;
}

}  // namespace sim::detail

namespace {
int g_kernel32;  // its address is the module handle
}

HMODULE GetModuleHandleA(LPCSTR lpModuleName) {
  if (lpModuleName && Upper(lpModuleName).rfind("KERNEL32", 0) == 0) return reinterpret_cast<HMODULE>(&g_kernel32);
  return nullptr;
}

FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName) {
  if (hModule != reinterpret_cast<HMODULE>(&g_kernel32)) return nullptr;
  if (std::strcmp(lpProcName, "IsWow64Process") == 0 && Sim().hasIsWow64Process) {
    return reinterpret_cast<FARPROC>(&IsWow64Process);
  }
  if (std::strcmp(lpProcName, "SetDefaultDllDirectories") == 0 && Sim().hasSetDefaultDllDirectories) {
    return reinterpret_cast<FARPROC>(&SetDefaultDllDirectories);
  }
  return nullptr;
}

HANDLE GetCurrentProcess() { return reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1)); }

BOOL IsWow64Process(HANDLE, PBOOL Wow64Process) {
  *Wow64Process = Sim().platform == Platform::Windows64Wow64 ? TRUE : FALSE;
  return TRUE;
}

void Sleep(DWORD dwMilliseconds) {
  Sim().sleeps.push_back(dwMilliseconds);
  Sim().now += dwMilliseconds;
  CountSleepForPendingWork();
}

// The virtual clock counts milliseconds.
BOOL QueryPerformanceCounter(PLARGE_INTEGER lpPerformanceCount) {
  lpPerformanceCount->QuadPart = static_cast<LONGLONG>(Sim().now);
  return TRUE;
}

BOOL QueryPerformanceFrequency(PLARGE_INTEGER lpFrequency) {
  lpFrequency->QuadPart = 1000;
  return TRUE;
}

DWORD GetLastError() { return Sim().lastError; }

// 2024-03-01 (a Friday) 08:00:00 plus the virtual clock.
void GetLocalTime(LPSYSTEMTIME lpSystemTime) { *lpSystemTime = sim::detail::ClockTime(Sim().now); }

BOOL CreateDirectoryA(LPCSTR lpPathName, LPSECURITY_ATTRIBUTES) {
  NoteUse(lpPathName);
  const std::string path = Resolve(lpPathName);
  const Node* parent = Find(ParentOf(path));
  if (parent == nullptr || !parent->folder) {
    Sim().lastError = ERROR_PATH_NOT_FOUND;
    return FALSE;
  }
  if (Find(path) != nullptr) {
    Sim().lastError = ERROR_ALREADY_EXISTS;
    return FALSE;
  }
  const bool done = ApplyEffect(Op::CreateDirectory, path, [path] {
    if (Find(path) == nullptr) {
      CreateNode(path, true, "");
      Sim().createdFolders.push_back(path);
    }
  });
  Sim().lastError = done ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
  return done ? TRUE : FALSE;
}

BOOL RemoveDirectoryA(LPCSTR lpPathName) {
  NoteUse(lpPathName);
  const std::string path = Resolve(lpPathName);
  const Node* node = Find(path);
  if (node == nullptr || !node->folder) {
    Sim().lastError = node ? ERROR_DIRECTORY : ERROR_FILE_NOT_FOUND;
    return FALSE;
  }
  const std::string prefix = Upper(path) + "\\";
  for (const auto& entry : Sim().files) {
    if (entry.first.rfind(prefix, 0) == 0) {
      Sim().lastError = ERROR_DIR_NOT_EMPTY;
      return FALSE;
    }
  }
  Sim().files.erase(Upper(path));
  return TRUE;
}


DWORD GetTempPathA(DWORD nBufferLength, LPSTR lpBuffer) {
  const std::string path = std::string(kTempFolder) + "\\";
  if (nBufferLength <= path.size()) return static_cast<DWORD>(path.size() + 1);
  std::memcpy(lpBuffer, path.c_str(), path.size() + 1);
  return static_cast<DWORD>(path.size());
}

HANDLE FindFirstFileA(LPCSTR lpFileName, LPWIN32_FIND_DATAA lpFindFileData) {
  NoteUse(lpFileName);
  TickPoll();
  // The "A" calls widen the name into a buffer of MAX_PATH + 1 characters,
  // and the path left once "." and ".." are gone must be shorter than
  // MAX_PATH: a name of exactly MAX_PATH characters can still be found.
  if (std::strlen(lpFileName) > MAX_PATH || WithoutDotComponents(lpFileName).size() >= MAX_PATH) {
    Sim().lastError = ERROR_FILENAME_EXCED_RANGE;
    return INVALID_HANDLE_VALUE;
  }
  const Node* node = Find(Resolve(lpFileName));
  if (node == nullptr) {
    Sim().lastError = ERROR_FILE_NOT_FOUND;
    return INVALID_HANDLE_VALUE;
  }
  std::memset(lpFindFileData, 0, sizeof(*lpFindFileData));
  lpFindFileData->dwFileAttributes = node->folder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
  lpFindFileData->nFileSizeLow = static_cast<DWORD>(node->content.size());
  std::strncpy(lpFindFileData->cFileName, NameOf(node->path).c_str(), MAX_PATH - 1);
  Sim().openFiles.push_back(std::make_unique<OpenFile>(OpenFile{Upper(node->path)}));
  return Sim().openFiles.back().get();
}

BOOL FindClose(HANDLE hFindFile) { return hFindFile != INVALID_HANDLE_VALUE; }

HANDLE CreateFileA(LPCSTR lpFileName, DWORD dwDesiredAccess, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD dwFlagsAndAttributes, HANDLE) {
  NoteUse(lpFileName);
  const std::string path = Resolve(lpFileName);
  const Node* node = Find(path);
  // A folder opens only with backup semantics.
  if (node == nullptr || (node->folder && !(dwFlagsAndAttributes & FILE_FLAG_BACKUP_SEMANTICS))) {
    Sim().lastError = ERROR_FILE_NOT_FOUND;
    return INVALID_HANDLE_VALUE;
  }
  if (FaultFor(Op::OpenFile, path)) {
    Sim().lastError = ERROR_SHARING_VIOLATION;
    return INVALID_HANDLE_VALUE;
  }
  // An open for the attributes alone breaks no oplock.
  constexpr DWORD kAttributesOnly = FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES | SYNCHRONIZE;
  if ((dwDesiredAccess & ~kAttributesOnly) != 0 && HeldUpByOplock(path)) return INVALID_HANDLE_VALUE;
  Sim().openFiles.push_back(std::make_unique<OpenFile>(OpenFile{Upper(path)}));
  return Sim().openFiles.back().get();
}

BOOL GetFileSizeEx(HANDLE hFile, PLARGE_INTEGER lpFileSize) {
  const Node* node = Find(static_cast<OpenFile*>(hFile)->upperPath);
  if (node == nullptr) return FALSE;
  lpFileSize->QuadPart = static_cast<LONGLONG>(node->content.size());
  return TRUE;
}

BOOL GetFileInformationByHandle(HANDLE hFile, LPBY_HANDLE_FILE_INFORMATION lpFileInformation) {
  const Node* node = Find(static_cast<OpenFile*>(hFile)->upperPath);
  if (node == nullptr) return FALSE;
  std::memset(lpFileInformation, 0, sizeof(*lpFileInformation));
  lpFileInformation->dwFileAttributes = node->folder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
  // A volume for each drive letter; C: has the serial it always had.
  const char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(node->path[0])));
  lpFileInformation->dwVolumeSerialNumber = drive == 'C' ? 0x5EA7C0DE : 0xD15C0000u + static_cast<DWORD>(drive);
  lpFileInformation->nFileSizeLow = static_cast<DWORD>(node->content.size());
  lpFileInformation->nNumberOfLinks = 1;
  const std::uint64_t index = node->fileIndex ? *node->fileIndex : node->order;
  lpFileInformation->nFileIndexHigh = static_cast<DWORD>(index >> 32);
  lpFileInformation->nFileIndexLow = static_cast<DWORD>(index);
  return TRUE;
}

// Only the text is normalised; the file system is not asked, so 8.3 aliases stay.
DWORD GetFullPathNameA(LPCSTR lpFileName, DWORD nBufferLength, LPSTR lpBuffer, LPSTR* lpFilePart) {
  const std::string given = lpFileName;
  const std::string full = given.rfind("\\\\?\\", 0) == 0 ? given : WithoutDotComponents(given);
  if (full.size() + 1 > nBufferLength) return static_cast<DWORD>(full.size() + 1);
  std::memcpy(lpBuffer, full.c_str(), full.size() + 1);
  if (lpFilePart) *lpFilePart = lpBuffer + full.find_last_of('\\') + 1;
  return static_cast<DWORD>(full.size());
}

namespace {

Process* ProcessOf(HANDLE handle) {
  for (const auto& process : Sim().processes) {
    if (process.get() == handle) return process.get();
  }
  return nullptr;
}

}  // namespace

BOOL CloseHandle(HANDLE hObject) {
  if (Process* process = ProcessOf(hObject)) Sim().programStarts[process->startIndex].handleClosed = true;
  return hObject != INVALID_HANDLE_VALUE;
}

DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds) {
  Process* process = ProcessOf(hHandle);
  if (process == nullptr) return WAIT_FAILED;
  Sim().programStarts[process->startIndex].awaited = true;
  Sim().programStarts[process->startIndex].waitBound = dwMilliseconds;
  if (process->exitCode != kStillRunning) return WAIT_OBJECT_0;
  Sim().now += dwMilliseconds;  // the whole time-out passes
  return WAIT_TIMEOUT;
}

BOOL GetExitCodeProcess(HANDLE hProcess, LPDWORD lpExitCode) {
  Process* process = ProcessOf(hProcess);
  if (process == nullptr) return FALSE;
  *lpExitCode = process->exitCode;
  return TRUE;
}
