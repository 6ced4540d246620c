// The boxes of the dialog when it cannot start its work: a logon-background
// folder cannot be made, the data folder is not safe to use, or another
// Pelmora is at work.
#pragma once

#include <fw/String.h>

// The folder could not be created: the program ends.
CString FolderNotCreatedText(LPCSTR folder);
// The data folder could have been changed by others: the program ends.
CString DataFolderUnsafeText(LPCSTR dataFolder);
// Another Pelmora kept working for the whole wait; nothing was changed.
// ending: the program ends (at start-up), otherwise the user may try again.
CString BusyText(bool ending);
