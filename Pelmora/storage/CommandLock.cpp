#include "CommandLock.h"

#include "DataFolder.h"
#include "DataFolderTrust.h"
#include "SystemPaths.h"

#include <fw/String.h>

CommandLockResult CCommandLock::Take(bool is32BitWindows, DWORD boundMs) {
  CString lockFile;
  const DataFolderState dataFolder = CheckedDataFolder();
  if (dataFolder == DataFolderState::Trusted) {
    lockFile = CString(kDataFolder) + "\\Pelmora.lock";
  } else if (dataFolder == DataFolderState::Missing) {
    const std::string info = SystemPathFor(is32BitWindows, SystemPath::InfoFolder);
    lockFile = CString(info.substr(0, info.find_last_of('\\')).c_str()) + "\\Pelmora.lock";
  } else {
    return CommandLockResult::NotTaken;
  }
  switch (m_lock.Take(lockFile, boundMs)) {
    case fw::CMachineLock::Result::Taken: return CommandLockResult::Taken;
    case fw::CMachineLock::Result::Busy: return CommandLockResult::Busy;
    case fw::CMachineLock::Result::Denied: break;
  }
  return CommandLockResult::NotTaken;
}
