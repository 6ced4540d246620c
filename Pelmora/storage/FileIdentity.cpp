/*
 * Answers which file a path really names, by asking the file system instead of comparing
 * spellings. Each function opens or queries the path afresh and keeps nothing between calls.
 */
#include "FileIdentity.h"

// FILE_FLAG_BACKUP_SEMANTICS is needed for folders: without it CreateFileA refuses to open one.
std::optional<FileIdentity> IdentityOf(LPCSTR path) {
  // No access asked: folders and files held open by others can still be identified.
  HANDLE handle = ::CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  const BOOL read = ::GetFileInformationByHandle(handle, &info);
  ::CloseHandle(handle);
  if (!read) return std::nullopt;
  return FileIdentity{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
}

CString FullPathOf(LPCSTR path) {
  char buffer[MAX_PATH * 4];
  const DWORD length = ::GetFullPathNameA(path, sizeof(buffer), buffer, nullptr);
  // When the buffer is too small, the call returns the size needed, not zero, so both cases must
  // be caught.
  if (length == 0 || length >= sizeof(buffer)) return CString(path);
  return CString(buffer);
}

CString StoredNameOf(LPCSTR path) {
  WIN32_FIND_DATAA data;
  HANDLE find = ::FindFirstFileA(path, &data);
  if (find == INVALID_HANDLE_VALUE) return CString();
  ::FindClose(find);
  return CString(data.cFileName);
}
