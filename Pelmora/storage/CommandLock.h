// One command at a time per machine: each face holds this lock from a
// command's first check to its last file and record step, so that two runs
// (a deployment and an administrator at the dialog, two start-up scripts)
// never act on the same files at once.
#pragma once

#include <fw/Security.h>

enum class CommandLockResult {
  Taken,     // held until the lock object ends
  Busy,      // another Pelmora kept it for the whole bound: change nothing
  NotTaken,  // it cannot be made here (no rights): the command goes on, changing nothing another run could lose
};

class CCommandLock {
 public:
  // One file in one place: the native oobe folder, Windows' own, where only
  // administrators and the system may create files, so that no ordinary
  // user can have made it first. The same place with or without a data
  // folder, so that a run before the package is installed and one after it
  // exclude each other too.
  CommandLockResult Take(bool is32BitWindows, DWORD boundMs);
  void Release() { m_lock.Release(); }

 private:
  fw::CMachineLock m_lock;
};
