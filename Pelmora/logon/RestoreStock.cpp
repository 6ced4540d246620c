// The file work of restoring the stock image.
#include "LogonSteps.h"

#include "ShapeFiles.h"
#include "storage/DataFolder.h"
#include "storage/DataFolderTrust.h"
#include "storage/FileWait.h"

#include <fw/HeldFile.h>
#include <fw/NewFile.h>

#include <string>

namespace logon {

namespace {

// The placeholder is a small image; more than this is not taken from it.
constexpr size_t kLargestPlaceholder = 16u * 1024 * 1024;

// The images' part of the command.
LogonResult RestoreStockImages(Session& session) {
  LPCSTR activeImage = steps::PathOf(session, SystemPath::ActiveImage);
  if (session.firstImageSaved != 0 || !PathExists(activeImage)) return steps::Finish(session, Outcome::Done);
  if (PathExists(steps::PathOf(session, SystemPath::FirstImageCopy))) {
    // A first image kept before is never overwritten.
    session.firstImageSaved = 1;
    return steps::Finish(session, Outcome::Done);
  }

  // Without the placeholder the first image is kept all the same: the switch
  // at 0 alone brings the stock image back. A placeholder that others could
  // have changed is not used either.
  const bool placeholderTrusted = IsDataFileTrusted(kPlaceholderImage);
  // Read once, before any file changes; what was read is what is written.
  std::string placeholder;
  fw::CHeldFile held;
  const bool placeholderRead =
      placeholderTrusted && held.Open(kPlaceholderImage) && held.Read(kLargestPlaceholder, placeholder);
  held.Close();
  if (!steps::KeepActiveImageAsFirst(session)) {
    return steps::Finish(session, Outcome::FileStepFailed, FileStep::KeepFirstImage);
  }
  if (!placeholderTrusted) {
    LogonResult result = steps::Finish(session, Outcome::Done);
    (steps::IsThereButUnsafe(kPlaceholderImage) ? result.placeholderUnsafe : result.placeholderMissing) = true;
    return result;
  }
  fw::CNewFile written;
  const CString copy = placeholderRead
                           ? steps::WriteIntoBackgrounds(session, placeholder, "dummy.jpg", steps::kPollMs, written)
                           : CString();
  if (copy.IsEmpty()) {
    LogonResult result = steps::Finish(session, Outcome::FileStepFailed, FileStep::CopyPlaceholder);
    result.shapeFilesStanding = shapes::NamesStanding(session);
    return result;
  }
  // While the switch is 0 the logon screen does not show this image; nothing waits for it.
  const bool placed = RenameFileStep(session.fileSteps, copy, activeImage);
  LogonResult result = steps::Finish(session, Outcome::Done);
  result.placeholderPlaced = placed;
  return result;
}

}  // namespace

LogonResult RestoreStockFiles(Session& session) {
  LogonResult result = RestoreStockImages(session);
  // With the stock image no shape file of Pelmora's belongs there.
  if (result.outcome == Outcome::Done) shapes::RemoveOwnShapeFiles(session);
  return result;
}

}  // namespace logon
