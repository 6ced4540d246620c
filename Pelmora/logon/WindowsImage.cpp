#include "WindowsImage.h"

#include "LogonSteps.h"
#include "ShapeFiles.h"

#include "storage/FileWait.h"
#include "storage/ImageMemory.h"

namespace logon {

LogonResult RestoreWindowsImageFiles(Session& session) {
  LPCSTR activeImage = steps::PathOf(session, SystemPath::ActiveImage);
  const std::string own = ReadImageMemory().copy;
  // An image someone else put there since is not Pelmora's to remove; with
  // the switch at 0 the logon screen does not show it.
  if (!own.empty() && PathExists(activeImage) && steps::DigestOfImageFile(activeImage) == own &&
      !steps::DeleteAndAwait(session, activeImage)) {
    return steps::Finish(session, Outcome::FileStepFailed, FileStep::DeleteOldImage);
  }
  shapes::RemoveOwnShapeFiles(session);
  shapes::PutKeptShapeFilesBack(session);
  return steps::Finish(session, Outcome::Done);
}

bool NoFirstImageKept(const LogonResult& restoreFirst) {
  return restoreFirst.outcome == Outcome::NothingToDo ||
         (restoreFirst.outcome == Outcome::FileStepFailed && restoreFirst.failedStep == FileStep::FirstImageMissing);
}

}  // namespace logon
