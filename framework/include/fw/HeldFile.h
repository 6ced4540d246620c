// A chosen file read once: opened a single time and held, so that what was
// judged is what is used, whatever happens to its name meanwhile.
#pragma once

#include <fw/WinApi.h>

#include <string>

namespace fw {

// Whether a file may be reached through a symbolic link, junction or mount
// point on its path (the file's own name included), or by one of several
// names (hard links).
enum class LinksOnPath {
  Followed,
  // Refused: the open fails with ERROR_STOPPED_ON_SYMLINK when any part of
  // the path is one, when the file has more than one name, or when what was
  // opened is not the file the path names part by part (a part was made a
  // link meanwhile).
  Refused,
};

class CHeldFile {
 public:
  CHeldFile() = default;
  CHeldFile(const CHeldFile&) = delete;
  CHeldFile& operator=(const CHeldFile&) = delete;
  ~CHeldFile() { Close(); }

  // Opens an existing file on a disk (not a folder, device or pipe), sharing
  // it for reading only: while it is held nobody writes, renames or deletes
  // it. False when it cannot be opened so. The open waits at most
  // kFileCallBoundMs (BoundedCall.h): an oplock another program never
  // acknowledges fails it with ERROR_TIMEOUT.
  bool Open(LPCSTR path, LinksOnPath links = LinksOnPath::Followed);
  // Why the last Open failed: Windows' error number (2: not found, 5: access
  // denied, 53: network path not found, 681: a link on the path or a second
  // name, 1460: held
  // up past the bound, ...); 0 after an Open that worked.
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
