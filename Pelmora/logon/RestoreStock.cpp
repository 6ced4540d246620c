// The file work of restoring the stock image.
#include "LogonSteps.h"

#include "storage/DataFolder.h"
#include "storage/FileWait.h"

namespace logon {

LogonResult RestoreStockFiles(Session& session) {
  LPCSTR activeImage = steps::PathOf(session, SystemPath::ActiveImage);
  if (session.firstImageSaved != 0 || !PathExists(activeImage)) return steps::Finish(session, Outcome::Done);
  if (PathExists(steps::PathOf(session, SystemPath::FirstImageCopy))) {
    // A first image kept before is never overwritten.
    session.firstImageSaved = 1;
    return steps::Finish(session, Outcome::Done);
  }

  // Without the placeholder the first image is kept all the same: the switch
  // at 0 alone brings the stock image back.
  const bool placeholderMissing = !PathExists(kPlaceholderImage);
  if (!steps::KeepActiveImageAsFirst(session)) {
    return steps::Finish(session, Outcome::FileStepFailed, FileStep::KeepFirstImage);
  }
  if (placeholderMissing) {
    LogonResult result = steps::Finish(session, Outcome::Done);
    result.placeholderMissing = true;
    return result;
  }
  const CString copy = steps::CopyIntoBackgrounds(session, kPlaceholderImage, "dummy.jpg", steps::kPollMs);
  if (copy.IsEmpty()) return steps::Finish(session, Outcome::FileStepFailed, FileStep::CopyPlaceholder);
  // While the switch is 0 the logon screen does not show this image; nothing waits for it.
  const bool placed = RenameFileStep(session.fileSteps, copy, activeImage);
  LogonResult result = steps::Finish(session, Outcome::Done);
  result.placeholderPlaced = placed;
  return result;
}

}  // namespace logon
