// The steps of trust and of the machine lock that each face does its own way.
#pragma once

#include <fw/Security.h>

#include <string>

namespace fw::face {

// One attempt to take the lock file; the handle when Taken.
CMachineLock::Result TryLockFile(LPCSTR lockFile, HANDLE& handle);
void UnlockFile(HANDLE handle);

// The calls of Security.h as they are, unbounded; BoundedSecurity.cpp runs
// each within the file calls' bound.
Trust InspectPath(LPCSTR path, DWORD* hardLinks);
OwnName InspectOwnName(LPCSTR path);
bool RemoveOwnFile(LPCSTR path);
bool ReplaceFileContent(LPCSTR path, const std::string& bytes);
bool ReadOwnFile(LPCSTR path, size_t maxBytes, std::string& bytes);

}  // namespace fw::face
