// What a command of the logon layer did: a plain record that the dialog turns
// into its boxes and buttons and the command line into an exit code and one
// line of its record. It holds no text for the user.
#pragma once

#include "image/FittingCopy.h"

#include <fw/WinApi.h>

#include <optional>
#include <string>
#include <vector>

namespace logon {

// The logon-background files and the switch as they are now. The switch is
// read in the native registry view, the one the logon screen reads.
struct LogonState {
  bool activeImage = false;     // backgroundDefault.jpg is there
  bool firstImageCopy = false;  // Defaultxxx.jpg is there
  std::optional<DWORD> switchValue;  // none: the value (or its key) is absent or unreadable
  std::optional<DWORD> policyValue;  // UseOEMBackground beside it, likewise
};

enum class Outcome {
  Done,            // the command's file work (or switch setting) has taken effect
  NothingToDo,     // there was nothing to change; no file was touched
  Refused,         // the chosen file was refused before any file was touched
  FileStepFailed,  // a file step did not take effect; `failedStep` says which
  SwitchNotSet,    // the files are changed, the switch could not be set
};

// Why a chosen file is refused.
enum class Refusal {
  None,
  Unreadable,           // it cannot be opened for reading (or does not exist)
  TooLarge,             // more than 249,856 bytes
  NameTooLong,          // its copy in the backgrounds folder would have 260 characters or more
  InBackgroundsFolder,  // it lies in the backgrounds folder itself, whatever the spelling of its path
  ReservedName,         // its real name is that of the first-image copy
  NotAJpeg,             // an image the imaging component decodes, but no JPEG: a fitting copy can be made
  NotAnImage,           // nothing the imaging component decodes (text, empty, a JPEG cut short)
  NoFittingCopy,        // a fitting copy was asked for, but none could be made; `fitting` says why
};

// The file step that did not take effect.
enum class FileStep {
  None,
  CopyChosen,         // the chosen file did not arrive in the backgrounds folder
  KeepFirstImage,     // the active image could not become the first-image copy
  DeleteOldImage,     // the active image to be replaced could not be deleted
  ActivateCopy,       // the copy could not become the active image
  CopyPlaceholder,    // the placeholder did not arrive in the backgrounds folder
  FirstImageMissing,  // restore-first: there is no first-image copy to put back
  RestoreFirstImage,  // restore-first: the first-image copy could not become the active image
};

struct LogonResult {
  Outcome outcome = Outcome::Done;
  Refusal refusal = Refusal::None;
  FileStep failedStep = FileStep::None;
  // Restore-stock went on without the placeholder, which is missing from the
  // data folder: no image was put in the active image's place.
  bool placeholderMissing = false;
  // The same, but the placeholder is there: it was not used, since others
  // could have put it there or changed it.
  bool placeholderUnsafe = false;
  // Restore-stock put the placeholder in place as the active image.
  bool placeholderPlaced = false;
  // The image active before the command was deleted or kept as the
  // first-image copy (so a later failure left no active image).
  bool formerImageRemoved = false;
  // With SwitchNotSet: the switch program is there but was not started,
  // since others could have put it there or changed it.
  bool switchProgramUnsafe = false;
  // With SwitchNotSet: the switch itself was written, only the policy beside
  // it (UseOEMBackground) was not set (switch 1) or not removed (switch 0).
  bool onlyPolicyNotSet = false;
  // With Refusal::Unreadable: Windows' error number for the failed open (0: none).
  DWORD readError = 0;
  // The command line's install or restore-first found its image active
  // already: no file was touched.
  bool alreadyActive = false;
  // Install: the shape files written beside the active image in this run.
  int shapeFilesWritten = 0;
  // Install: the shape files could not all be written; those of this run are
  // removed again and the files kept in this run are back. The active image
  // stays: screens of a shape with no file of its own show it stretched.
  bool shapeSetFailed = false;
  // Install: names where a foreign shape file stays in place, since a kept
  // copy of that name exists already; no own file was written for them.
  int shapeFilesLeftInPlace = 0;
  // Install: the shape names where a file this run did not write stands when
  // it ends (one left in place, or any after a failed set or with no set):
  // screens of that shape show that file, not the new image. After a failed
  // file step that left no active image (formerImageRemoved, or the
  // placeholder that did not arrive): the shape names where a file stands.
  // As ShapeNames() spells them.
  std::vector<std::string> shapeFilesStanding;
  // The command line's install or restore-first took effect, but what it
  // remembers of the image (Bildkennung) could not be written.
  bool imageMemoryNotWritten = false;
  // Why no fitting copy was made (with Refusal::NoFittingCopy).
  FittingCopyResult fitting = FittingCopyResult::Made;
  LogonState now;  // read when the command returned
};

// Whether each restore command would change something in this state, which
// is when its button is enabled after a command. Restore-first: a first-image
// copy is there to put back. Restore-stock: an active image is there and
// the switch is not 0, the policy that keeps the image is 1, or the first
// image is not kept yet.
bool RestoreFirstWouldChange(const LogonState& state);
bool RestoreStockWouldChange(const LogonState& state);

}  // namespace logon
