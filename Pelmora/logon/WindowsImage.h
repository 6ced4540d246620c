// The package's removal on a machine that had no image of its own in the
// backgrounds folder: there is no first image to put back, so Windows' own
// image takes the place of Pelmora's.
#pragma once

#include "LogonCommands.h"

namespace logon {

// The file work: the active image goes when it is the one the command line
// put in place (its digest is the remembered copy's, storage/ImageMemory.h;
// another image stays), Pelmora's own shape files go and the ones kept first
// come back where their names are free. Returns Done, or FileStepFailed
// (DeleteOldImage) when the active image did not go; the switch is not
// touched: the caller sets it to 0, which brings Windows' own image.
LogonResult RestoreWindowsImageFiles(Session& session);

// Whether restore-first ended without a first image to put back: neither an
// active image nor a first-image copy, or an active image without the copy.
bool NoFirstImageKept(const LogonResult& restoreFirst);

}  // namespace logon
