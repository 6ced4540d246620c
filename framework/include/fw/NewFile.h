// A file this program makes under a name no file has yet, and holds until it
// is done with it: never an existing file, never through a link, and removed
// again (when it must go) through its own handle, wherever it has been
// renamed since.
#pragma once

#include <fw/WinApi.h>

#include <string>

namespace fw {

enum class NewFileResult {
  Written,    // the file holds the bytes
  NameTaken,  // a file, folder or link of that name is there: nothing was touched
  Failed      // it could not be made or not written whole (a part made is removed)
};

class CNewFile {
 public:
  CNewFile() = default;
  CNewFile(const CNewFile&) = delete;
  CNewFile& operator=(const CNewFile&) = delete;
  // Closes the handle; the file stays.
  ~CNewFile() { Close(); }

  // Creates the file (create-new) and writes the bytes as its whole content.
  // The handle allows a rename of the file by its path while it is held.
  NewFileResult Create(LPCSTR path, const std::string& bytes);
  bool IsOpen() const { return m_handle != nullptr; }

  // Removes the file through its handle and closes it. True when it is gone.
  bool Discard();

  // Lets go of the file; it stays.
  void Close();

 private:
  void* m_handle = nullptr;
};

}  // namespace fw
