// Trust in files and folders that an elevated program uses: who owns them,
// who else may change them, whether a name is a link; files of the program's
// own replaced, never written through; one command at a time per machine.
#pragma once

#include <fw/WinApi.h>

#include <string>

namespace fw {

enum class Trust {
  Missing,         // nothing by that name
  Trusted,         // no link; owned by SYSTEM, Administrators, TrustedInstaller or the running user; nobody else may change it
  Link,            // a symbolic link, junction or mount point, or a name that leads elsewhere
  ForeignOwner,    // owned by someone else
  OthersMayWrite,  // an access entry lets someone else write, add, delete, change permissions or take ownership
  Unknown,         // exists, but could not be inspected
};

// Inspects the path without following a link at its end. hardLinks (when
// given) gets the number of names the file has (1 for a folder).
Trust InspectPath(LPCSTR path, DWORD* hardLinks = nullptr);

// A folder held open, so that it cannot be renamed, removed or swapped for
// a link while it is held (no delete sharing).
class CHeldFolder {
 public:
  CHeldFolder() = default;
  ~CHeldFolder();
  CHeldFolder(const CHeldFolder&) = delete;
  CHeldFolder& operator=(const CHeldFolder&) = delete;

  // Opens the folder, inspects it through that handle and keeps it open
  // when it is Trusted; otherwise nothing stays open.
  Trust Open(LPCSTR path);

 private:
  HANDLE m_handle = nullptr;
};

// What lies at a name under which the program writes a file of its own.
enum class OwnName {
  Free,     // nothing
  OwnFile,  // a plain file (no folder, no link), trusted as InspectPath judges
  Stray,    // anything else: a folder, a link, a file someone else owns or may change, or one that cannot be inspected
};
OwnName InspectOwnName(LPCSTR path);

// Removes what a run that died left at a transient name of the program's
// own: only a plain trusted file with no further name, through a handle
// opened on the name itself, never through a link. True when the name is
// free afterwards.
bool RemoveOwnFile(LPCSTR path);

// Makes bytes the file's whole content: written to a fresh name beside it
// (created new, never opened when it exists; the first free one of
// TransientNamesOf in fw/AccessList.h) and moved over the old name,
// so that a link or a further hard link at the name is replaced, never
// written through. False, with the old file as it was, on any failure.
bool ReplaceFileContent(LPCSTR path, const std::string& bytes);

// The same for text: each '\n' written as CR LF on Windows, and a CR LF
// read back as '\n'.
bool ReplaceTextFileContent(LPCSTR path, const std::string& text);
bool ReadOwnTextFile(LPCSTR path, size_t maxBytes, std::string& text);

// Reads a file of the program's own whole (at most maxBytes). False, with
// bytes empty, when it is missing, a link, a name with further hard links,
// or cannot be read.
bool ReadOwnFile(LPCSTR path, size_t maxBytes, std::string& bytes);

// The machine-wide lock of one command: a file that only SYSTEM and the
// administrators may open, held with no sharing and gone when released.
class CMachineLock {
 public:
  enum class Result {
    Taken,   // held until Release() or the end of this object
    Busy,    // another holder kept it for the whole bound
    Denied,  // cannot be made (no rights, no folder): nobody holds it for us
  };

  CMachineLock() = default;
  ~CMachineLock() { Release(); }
  CMachineLock(const CMachineLock&) = delete;
  CMachineLock& operator=(const CMachineLock&) = delete;

  // Tries every 100 ms until taken, or until boundMs have passed.
  Result Take(LPCSTR lockFile, DWORD boundMs);
  void Release();
  bool IsHeld() const { return m_handle != nullptr; }

 private:
  HANDLE m_handle = nullptr;
};

}  // namespace fw
