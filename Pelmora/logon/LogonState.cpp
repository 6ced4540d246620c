/*
 * Gathers file presence and registry values into one snapshot; the two predicates judge only that
 * snapshot, so they miss any later change.
 */
#include "LogonResult.h"

#include "BackgroundSwitch.h"
#include "storage/FileWait.h"
#include "storage/SystemPaths.h"

namespace logon {

LogonState ReadLogonState(bool is32BitWindows) {
  LogonState state;
  state.activeImage = PathExists(SystemPathFor(is32BitWindows, SystemPath::ActiveImage));
  state.firstImageCopy = PathExists(SystemPathFor(is32BitWindows, SystemPath::FirstImageCopy));
  state.switchValue = ReadBackgroundSwitch();
  state.policyValue = ReadBackgroundPolicy();
  return state;
}

bool RestoreFirstWouldChange(const LogonState& state) { return state.firstImageCopy; }

bool RestoreStockWouldChange(const LogonState& state) {
  // An empty switchValue compares unequal to 0 and so counts as a change; an empty policyValue is
  // not equal to 1 and does not.
  return state.activeImage &&
         (state.switchValue != DWORD{0} || state.policyValue == DWORD{1} || !state.firstImageCopy);
}

}  // namespace logon
