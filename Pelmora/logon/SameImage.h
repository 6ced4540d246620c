// The command line's install and restore-first, which a start-up script runs
// at every start: asked for the image that is active already, they change
// no file. The dialog keeps its own way (LogonCommands.h).
#pragma once

#include "LogonCommands.h"

namespace logon {

// Nothing to do (Done, alreadyActive, no file touched) when the chosen image
// is active already: its bytes (the fitted copy's, with /fit) are the active
// image's, or it is the file the active fitted copy was made from (known
// while the active image is still that copy). Otherwise InstallImageFiles;
// once that is Done, the chosen file and the bytes put in place are
// remembered.
LogonResult InstallUnlessActive(Session& session, const ChosenImage& image);

// Nothing to do (Done, alreadyActive, no file touched) when no first-image
// copy is kept and the active image is the one the last command-line
// restore-first put back. Otherwise RestoreFirstFiles; once that is Done,
// the image it put back is remembered.
LogonResult RestoreFirstUnlessActive(Session& session);

}  // namespace logon
