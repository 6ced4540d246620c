// The one step of the machine lock that each face does its own way.
#pragma once

#include <fw/Security.h>

namespace fw::face {

// One attempt to take the lock file; the handle when Taken.
CMachineLock::Result TryLockFile(LPCSTR lockFile, HANDLE& handle);
void UnlockFile(HANDLE handle);

}  // namespace fw::face
