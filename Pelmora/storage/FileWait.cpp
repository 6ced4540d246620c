#include "FileWait.h"

#include <fw/Files.h>

bool PathExists(LPCSTR path) {
  CFileFind finder;
  const BOOL found = finder.FindFile(path, 0);
  finder.Close();
  return found != FALSE;
}

namespace {
constexpr DWORD kWaitBoundMs = 5000;
}

bool WaitForPath(LPCSTR path, bool bPresent, DWORD intervalMs, int maxTests) {
  for (int test = 1;; ++test) {
    if (PathExists(path) == bPresent) return true;
    if (test >= maxTests) return false;
    ::Sleep(intervalMs);
  }
}

bool AwaitPath(LPCSTR path, bool bPresent, DWORD intervalMs) {
  return WaitForPath(path, bPresent, intervalMs, static_cast<int>(kWaitBoundMs / intervalMs) + 1);
}

bool AwaitAllGone(const std::vector<CString>& paths, DWORD intervalMs) {
  const int maxRounds = static_cast<int>(kWaitBoundMs / intervalMs) + 1;
  for (int round = 1;; ++round) {
    bool allGone = true;
    for (const CString& path : paths) allGone = allGone && !PathExists(path);
    if (allGone) return true;
    if (round >= maxRounds) return false;
    ::Sleep(intervalMs);
  }
}
