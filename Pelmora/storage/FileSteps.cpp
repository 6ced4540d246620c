#include "FileSteps.h"

#include "ShellFiles.h"

bool DeleteFileStep(FileStepWay way, LPCSTR file) {
  if (way == FileStepWay::Shell) return DeleteFileForGood(file);
  return ::DeleteFileA(file) != FALSE;
}

bool RenameFileStep(FileStepWay way, LPCSTR from, LPCSTR to) {
  if (way == FileStepWay::Shell) return RenameFile(from, to);
  // No MOVEFILE_REPLACE_EXISTING: a file of the new name stays; no
  // MOVEFILE_COPY_ALLOWED: a rename never turns into a copy and a delete.
  return ::MoveFileExA(from, to, 0) != FALSE;
}
