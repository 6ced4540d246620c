// Installing a checked file as the active image.
#include "LogonSteps.h"

#include "ShapeFiles.h"
#include "storage/FileWait.h"

namespace logon {

namespace {

// The poll of the copy when there is no active image to replace, on 64-bit Windows.
constexpr DWORD kSlowPollMs = 1000;

LogonResult Failed(Session& session, FileStep step, bool formerImageRemoved) {
  LogonResult result = steps::Finish(session, Outcome::FileStepFailed, step);
  result.formerImageRemoved = formerImageRemoved;
  return result;
}

}  // namespace

LogonResult InstallImageFiles(Session& session, const ChosenImage& image) {
  LPCSTR activeImage = steps::PathOf(session, SystemPath::ActiveImage);
  const bool activeExists = PathExists(activeImage);
  // The copy really there counts, not the remembered state: a copy that exists
  // is never overwritten, and a missing one is made anew from the active image.
  const bool firstImageSaved = PathExists(steps::PathOf(session, SystemPath::FirstImageCopy));
  session.firstImageSaved = firstImageSaved ? 1 : 0;

  // The copy goes in before the active image is moved or deleted: a copy
  // that does not arrive changes nothing.
  const DWORD pollMs = (firstImageSaved && !activeExists && !session.is32BitWindows) ? kSlowPollMs : steps::kPollMs;
  // The bytes that were checked, never the file read again.
  fw::CNewFile written;
  const CString copy = steps::WriteIntoBackgrounds(session, image.bytes, image.copyName, pollMs, written);
  if (copy.IsEmpty()) return Failed(session, FileStep::CopyChosen, false);

  // The image shown until now leaves its name by a rename, never by a
  // delete: a delete that a reader keeps pending could not be undone, and
  // would take the image at the reader's close whatever happens here.
  CString aside;
  if (activeExists && !firstImageSaved) {
    // The first change: the image shown until now is kept as the first image.
    if (!steps::KeepActiveImageAsFirst(session)) {
      steps::RemoveOwnCopy(written);
      return Failed(session, FileStep::KeepFirstImage, false);
    }
    aside = steps::PathOf(session, SystemPath::FirstImageCopy);
  } else if (activeExists) {
    aside = steps::MoveAside(session, activeImage);
    if (aside.IsEmpty()) {
      steps::RemoveOwnCopy(written);
      return Failed(session, FileStep::DeleteOldImage, false);
    }
  }

  // A file named like the active image has landed in its place by the copy itself.
  const bool activated = copy.CompareNoCase(activeImage) == 0 ? AwaitPath(activeImage, true, steps::kPollMs)
                                                               : steps::RenameAndAwait(session, copy, activeImage);
  if (!activated) {
    steps::RemoveOwnCopy(written);
    // The image before goes back to its name.
    const bool back = aside.IsEmpty() || (AwaitPath(activeImage, false, steps::kPollMs) &&
                                          steps::RenameAndAwait(session, aside, activeImage));
    if (back && activeExists && !firstImageSaved) session.firstImageSaved = 0;
    LogonResult result = Failed(session, FileStep::ActivateCopy, !back);
    result.shapeFilesStanding = shapes::NamesStanding(session);
    return result;
  }
  if (activeExists && firstImageSaved) steps::DeleteSetAside(session, aside);
  // Beside the active image, and after it: a failure here leaves it in place.
  LogonResult result = steps::Finish(session, Outcome::Done);
  if (session.writeShapeFiles) {
    InstallShapeFiles(session, image, result);
  } else if (session.noShapeSet) {
    // The shape files of the image before would show it on their screens.
    shapes::RemoveOwnShapeFiles(session);
    result.shapeFilesStanding = shapes::NamesStanding(session);
  }
  return result;
}

void InstallShapeFiles(const Session& session, const ChosenImage& image, LogonResult& result) {
  const shapes::ShapeSetResult shapeSet = shapes::WriteShapeSet(session, image);
  result.shapeFilesWritten = shapeSet.written;
  result.shapeSetFailed = shapeSet.failed;
  result.shapeFilesLeftInPlace = shapeSet.leftInPlace;
  result.shapeFilesStanding = shapeSet.standing;
}

}  // namespace logon
