/*
 * Polls the file system until paths appear or vanish, within a fixed bound. AwaitPath turns the
 * bound into a number of tests for WaitForPath; AwaitAll applies the same bound to a whole list.
 */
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
    // Checked before sleeping, so the last test is not followed by a useless pause.
    if (test >= maxTests) return false;
    ::Sleep(intervalMs);
  }
}

bool AwaitPath(LPCSTR path, bool bPresent, DWORD intervalMs) {
  // At 100 ms this gives 51 tests with 50 sleeps between them, five seconds; intervalMs must not
  // be zero.
  return WaitForPath(path, bPresent, intervalMs, static_cast<int>(kWaitBoundMs / intervalMs) + 1);
}

bool AwaitAll(const std::vector<AwaitedPath>& paths, DWORD intervalMs) {
  const int maxRounds = static_cast<int>(kWaitBoundMs / intervalMs) + 1;
  for (int round = 1;; ++round) {
    bool all = true;
    // Each one every round, also past one not there yet: no file waits on another.
    for (const AwaitedPath& awaited : paths) {
      if (PathExists(awaited.path) != awaited.present) all = false;
    }
    if (all) return true;
    if (round >= maxRounds) return false;
    ::Sleep(intervalMs);
  }
}
