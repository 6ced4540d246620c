#include "CommandLock.h"

#include "DataFolderTrust.h"
#include "SystemPaths.h"

#include <fw/String.h>

CommandLockResult CCommandLock::Take(bool is32BitWindows, DWORD boundMs) {
  const std::string info = SystemPathFor(is32BitWindows, SystemPath::InfoFolder);
  const CString lockFile = CString(info.substr(0, info.find_last_of('\\')).c_str()) + "\\Pelmora.lock";
  switch (m_lock.Take(lockFile, boundMs)) {
    case fw::CMachineLock::Result::Taken:
      // No other run is writing now: what a run that died left can go.
      ClearTransientLeftovers();
      return CommandLockResult::Taken;
    case fw::CMachineLock::Result::Busy: return CommandLockResult::Busy;
    case fw::CMachineLock::Result::Denied: break;
  }
  return CommandLockResult::NotTaken;
}
