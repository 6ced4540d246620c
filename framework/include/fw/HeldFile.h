// A chosen file read once: opened a single time and held, so that what was
// judged is what is used, whatever happens to its name meanwhile.
#pragma once

#include <fw/WinApi.h>

#include <string>

namespace fw {

class CHeldFile {
 public:
  CHeldFile() = default;
  CHeldFile(const CHeldFile&) = delete;
  CHeldFile& operator=(const CHeldFile&) = delete;
  ~CHeldFile() { Close(); }

  // Opens an existing file on a disk (not a folder, device or pipe), sharing
  // it for reading only: while it is held nobody writes, renames or deletes
  // it. False when it cannot be opened so.
  bool Open(LPCSTR path);
  // Why the last Open failed: Windows' error number (2: not found, 5: access
  // denied, 53: network path not found, ...); 0 after an Open that worked.
  DWORD OpenError() const { return m_openError; }
  bool IsOpen() const { return m_handle != nullptr; }

  // Reads the file from its start: at most maxBytes (all of a shorter file).
  // False, with bytes empty, when it cannot be read.
  bool Read(size_t maxBytes, std::string& bytes);

  void Close();

 private:
  void* m_handle = nullptr;
  DWORD m_openError = 0;
};

}  // namespace fw
