#include "LogonFolders.h"

#include "FileWait.h"
#include "StateFile.h"

namespace {

constexpr DWORD kPollIntervalMs = 100;
// A folder that has not appeared after about five seconds will not appear.
constexpr int kFolderWaitTests = 50;

}  // namespace

std::optional<SystemPath> PrepareLogonFolders(bool is32BitWindows, bool& savedImageFound, bool* stateFileWritten) {
  // Tested before the folders are made, so a fresh system reads "no copy".
  savedImageFound = PathExists(SystemPathFor(is32BitWindows, SystemPath::FirstImageCopy));
  for (SystemPath folder : {SystemPath::InfoFolder, SystemPath::BackgroundsFolder}) {
    LPCSTR path = SystemPathFor(is32BitWindows, folder);
    if (!PathExists(path)) ::CreateDirectoryA(path, nullptr);
    if (!WaitForPath(path, true, kPollIntervalMs, kFolderWaitTests)) return folder;
  }
  const bool written = WriteStateFile(savedImageFound ? 1 : 0);
  if (stateFileWritten != nullptr) *stateFileWritten = written;
  return std::nullopt;
}
