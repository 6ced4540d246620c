// One command at a time per machine, also from the dialog.
#include "PelmoraDlg.h"

#include "CommandTexts.h"
#include "TrustTexts.h"
#include "storage/FileWait.h"
#include "storage/SystemPaths.h"

namespace {

// The user waits before a window that does not answer: a command of another
// Pelmora takes a few seconds; after ten a box says why nothing happens.
constexpr DWORD kLockWaitMs = 10000;

}  // namespace

bool CPelmoraDlg::TakeCommandLock() {
  if (m_commandLock.Take(m_bIs32BitWindows, kLockWaitMs) == CommandLockResult::Busy) {
    m_event.busy = true;
    MessageBox(BusyText(false), kNoteCaption, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // Another run may have kept or put back the first image meanwhile: the
  // copy really there counts. (A value other than 0 and 1 read from the
  // state file stays as it was read.)
  if (m_nFirstImageSaved == 0 || m_nFirstImageSaved == 1) {
    m_nFirstImageSaved = PathExists(SystemPathFor(m_bIs32BitWindows, SystemPath::FirstImageCopy)) ? 1 : 0;
  }
  return true;
}
