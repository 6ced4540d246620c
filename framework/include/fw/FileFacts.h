// What /status tells of a file and a folder without opening either.
#pragma once

#include <fw/String.h>
#include <fw/WinApi.h>

#include <vector>

namespace fw {

// A file's size and its last write in UTC. false when it cannot be found.
struct FileFacts {
  ULONGLONG size = 0;
  SYSTEMTIME lastWriteUtc{};
};
bool ReadFileFacts(LPCSTR path, FileFacts& facts);

// The names of the files (no folders) directly in a folder; empty when it
// cannot be listed.
std::vector<CString> FileNamesIn(LPCSTR folder);

}  // namespace fw
