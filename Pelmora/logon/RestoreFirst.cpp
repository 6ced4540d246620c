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
  // Out of the way by a rename, so that it can come back (InstallImage.cpp).
  CString aside;
  if (activeExists) {
    aside = steps::MoveAside(session, activeImage);
    if (aside.IsEmpty()) return steps::Finish(session, Outcome::FileStepFailed, FileStep::DeleteOldImage);
  }
  session.firstImageSaved = 0;
  // The first image's return and the going of the own shape files: one wait
  // for all of them.
  shapes::OwnFilesGoing going;
  bool returned = RenameFileStep(session.fileSteps, firstImageCopy, activeImage);
  if (returned) {
    going = shapes::StartRemovingOwnShapeFiles(session);
    std::vector<AwaitedPath> awaited = going.awaited;
    awaited.push_back({activeImage, true});
    if (!AwaitAll(awaited, steps::kPollMs)) returned = PathExists(activeImage);
    shapes::FinishRemovingOwnShapeFiles(going);
  }
  if (!returned) {
    session.firstImageSaved = PathExists(firstImageCopy) ? 1 : 0;
    const bool back = aside.IsEmpty() || steps::RenameAndAwait(session, aside, activeImage);
    LogonResult result = steps::Finish(session, Outcome::FileStepFailed, FileStep::RestoreFirstImage);
    result.formerImageRemoved = !back;
    result.shapeFilesStanding = shapes::NamesStanding(session);
    return result;
  }
  steps::DeleteSetAside(session, aside);
  // The shape files that were there first come back with the first image.
  shapes::PutKeptShapeFilesBack(session);
  return steps::Finish(session, Outcome::Done);
}

}  // namespace logon
