// Which file a path names, whatever its spelling: case, 8.3 short names,
// trailing dots or spaces, "." and ".." parts, forward slashes, a "\\?\"
// prefix, or the SysNative alias of a 32-bit program.
#pragma once

#include <fw/String.h>
#include <fw/WinApi.h>

#include <optional>

// A file or folder's identity: its volume and its index on that volume.
struct FileIdentity {
  DWORD volume = 0;
  DWORD indexHigh = 0;
  DWORD indexLow = 0;
  bool operator==(const FileIdentity& other) const {
    return volume == other.volume && indexHigh == other.indexHigh && indexLow == other.indexLow;
  }
};

// The identity of the file or folder at this path; none when it cannot be
// opened.
std::optional<FileIdentity> IdentityOf(LPCSTR path);

// The full, normalised form of a path (GetFullPathName); the path itself
// when that fails.
CString FullPathOf(LPCSTR path);

// The name under which the file at this path is stored (its long name);
// empty when it cannot be found.
CString StoredNameOf(LPCSTR path);
