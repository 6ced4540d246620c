// The file steps of the logon layer (rename, delete of one file each),
// taken one of two ways. The dialog keeps the shell's file operations with
// their flags; a run with no one to answer a window (the command line, which
// may run as LocalSystem from a start-up script) takes plain kernel32 calls,
// which never show a window: a name conflict or a file held open by another
// program is a failed call, not a question on a screen no one sees.
//
// Each returns whether the call reported success; a caller that needs the
// effect still waits for it on the file system (FileWait.h). Each call waits
// at most fw::kFileCallBoundMs: another program's oplock on the file, never
// acknowledged, makes it a failed step, not a wait without end. A step that
// took effect after the bound all the same reports success.
#pragma once

#include <fw/WinApi.h>

enum class FileStepWay {
  Shell,   // SHFileOperationA, as ShellFiles.h does it; the shell's windows stay possible for a rename
  Kernel,  // MoveFileExA, DeleteFileA: never a window, never an overwrite
};

// Deletes a file for good (not to the recycle bin).
bool DeleteFileStep(FileStepWay way, LPCSTR file);
// Renames a file. Kernel: on the same volume only, and never over a file
// that has the new name.
bool RenameFileStep(FileStepWay way, LPCSTR from, LPCSTR to);
