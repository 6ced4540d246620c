/*
 * Reads a file's bytes up to a limit and writes whole files, both in chunks of at most 1 MiB.
 * After a failure partway, the read empties its output and the write tries to delete the file.
 */
#include <fw/BinaryFile.h>

namespace fw {

bool ReadFileBytes(LPCSTR path, size_t maxBytes, std::string& bytes) {
  bytes.clear();
  HANDLE file = ::CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size;
  bool ok = ::GetFileSizeEx(file, &size) != FALSE;
  if (ok) {
    // A file longer than maxBytes is cut there, and the read still succeeds.
    const ULONGLONG wanted = static_cast<ULONGLONG>(size.QuadPart) < maxBytes ? size.QuadPart : maxBytes;
    bytes.resize(static_cast<size_t>(wanted));
    size_t done = 0;
    while (ok && done < bytes.size()) {
      const DWORD chunk = static_cast<DWORD>(bytes.size() - done < 0x100000 ? bytes.size() - done : 0x100000);
      DWORD read = 0;
      // Reading 0 bytes means the file ended before its measured size; without this check the loop
      // would never finish.
      ok = ::ReadFile(file, &bytes[done], chunk, &read, nullptr) && read > 0;
      done += read;
    }
  }
  ::CloseHandle(file);
  if (!ok) bytes.clear();
  return ok;
}

bool WriteFileBytes(LPCSTR path, const std::string& bytes) {
  HANDLE file = ::CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  size_t done = 0;
  bool ok = true;
  while (ok && done < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(bytes.size() - done < 0x100000 ? bytes.size() - done : 0x100000);
    DWORD written = 0;
    ok = ::WriteFile(file, bytes.data() + done, chunk, &written, nullptr) && written == chunk;
    done += written;
  }
  // Closing stands first so that it also happens after a failed write, and before the delete.
  ok = ::CloseHandle(file) && ok;
  if (!ok) ::DeleteFileA(path);
  return ok;
}

}  // namespace fw
