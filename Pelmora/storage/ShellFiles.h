// The file changes in the logon-background folders: one shell file operation
// on one file each, without an owner window. Each returns whether the shell
// reported success; a caller that needs the effect still waits for it on
// the file system (FileWait.h), since the shell may finish it later.
#pragma once

#include <fw/WinApi.h>

// Deletes a file for good (not to the recycle bin); silent, no confirmation,
// no error window.
bool DeleteFileForGood(LPCSTR file);

// Renames a file; the shell's own windows stay possible.
bool RenameFile(LPCSTR from, LPCSTR to);
