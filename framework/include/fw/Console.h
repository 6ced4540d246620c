// What a windowed program run from a script has around it: a person who can
// see its boxes or not, and the standard output it was started with.
#pragma once

#include <fw/String.h>
#include <fw/WinApi.h>

#include <string>
#include <vector>

namespace fw {

// True when the program runs on a window station that a person sees (the
// logged-on user's desktop). False for a service, for LocalSystem running a
// start-up script, for a scheduled task with no one logged on: a box shown
// there waits for a click that never comes.
bool HasVisibleDesktop();

// Writes the text to the standard output the program was given: a file or
// pipe it was redirected to, otherwise the console of the process that
// started it. Nothing (false) when there is neither.
bool WriteStandardOutput(const std::string& text);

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
