// Existence tests and the waits that poll them until a file operation has
// taken effect.
#pragma once

#include <fw/String.h>
#include <fw/WinApi.h>

#include <vector>

// True when a file or folder of exactly this path exists.
bool PathExists(LPCSTR path);

// Tests the path until it is present (or, with bPresent false, gone),
// sleeping intervalMs between tests, at most maxTests tests. Returns whether
// the awaited state was reached.
bool WaitForPath(LPCSTR path, bool bPresent, DWORD intervalMs, int maxTests);

// WaitForPath with the bound every command uses: about five seconds, whatever
// the interval. A change that has not shown by then will not come.
bool AwaitPath(LPCSTR path, bool bPresent, DWORD intervalMs);

// A path and the state awaited for it: present (true) or gone (false).
struct AwaitedPath {
  CString path;
  bool present;
};

// One wait for many files, each to be present or gone: tests them all each
// round, sleeping intervalMs between rounds, with AwaitPath's bound.
// Returns whether every one reached its state.
bool AwaitAll(const std::vector<AwaitedPath>& paths, DWORD intervalMs);
