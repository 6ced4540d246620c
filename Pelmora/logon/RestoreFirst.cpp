// The file work of restoring the first image.
#include "LogonSteps.h"

#include "ShapeFiles.h"
#include "storage/FileWait.h"

namespace logon {

LogonResult RestoreFirstFiles(Session& session) {
  LPCSTR activeImage = steps::PathOf(session, SystemPath::ActiveImage);
  LPCSTR firstImageCopy = steps::PathOf(session, SystemPath::FirstImageCopy);
  const bool activeExists = PathExists(activeImage);
  const bool copyExists = PathExists(firstImageCopy);
  if (!activeExists && !copyExists) return steps::Finish(session, Outcome::NothingToDo);
  // Without its successor the active image must stay.
  if (!copyExists) {
    session.firstImageSaved = 0;
    return steps::Finish(session, Outcome::FileStepFailed, FileStep::FirstImageMissing);
  }
  if (activeExists && !steps::DeleteAndAwait(session, activeImage)) {
    return steps::Finish(session, Outcome::FileStepFailed, FileStep::DeleteOldImage);
  }
  session.firstImageSaved = 0;
  if (!steps::RenameAndAwait(session, firstImageCopy, activeImage)) {
    session.firstImageSaved = PathExists(firstImageCopy) ? 1 : 0;
    LogonResult result = steps::Finish(session, Outcome::FileStepFailed, FileStep::RestoreFirstImage);
    result.formerImageRemoved = activeExists;
    return result;
  }
  // The shape files that were there first come back with the first image.
  shapes::PutKeptShapeFilesBack(session);
  return steps::Finish(session, Outcome::Done);
}

}  // namespace logon
