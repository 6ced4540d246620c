/*
 * Polls for a lock file until it is taken, fails, or the bound has passed.
 */
#include "SecurityFace.h"

namespace fw {

namespace {
constexpr DWORD kLockPollMs = 100;
}

CMachineLock::Result CMachineLock::Take(LPCSTR lockFile, DWORD boundMs) {
  Release();
  for (DWORD waited = 0;; waited += kLockPollMs) {
    HANDLE handle = nullptr;
    const Result result = face::TryLockFile(lockFile, handle);
    if (result == Result::Taken) m_handle = handle;
    // A bound of 0 still makes one attempt; 250 gives up at 300, after three sleeps.
    if (result != Result::Busy || waited >= boundMs) return result;
    ::Sleep(kLockPollMs);
  }
}

void CMachineLock::Release() {
  if (m_handle != nullptr) face::UnlockFile(m_handle);
  m_handle = nullptr;
}

}  // namespace fw
