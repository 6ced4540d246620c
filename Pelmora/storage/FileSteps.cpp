#include "FileSteps.h"

#include "ShellFiles.h"

#include <string>

bool CopyFileStep(FileStepWay way, LPCSTR file, LPCSTR folder) {
  if (way == FileStepWay::Shell) return CopyFileIntoFolder(file, folder);
  const std::string path = file;
  const size_t cut = path.find_last_of("\\/");
  const std::string target = std::string(folder) + "\\" + (cut == std::string::npos ? path : path.substr(cut + 1));
  return ::CopyFileA(file, target.c_str(), TRUE) != FALSE;
}

bool CopyFileToPathStep(FileStepWay way, LPCSTR file, LPCSTR target) {
  if (way == FileStepWay::Shell) return CopyFileToPath(file, target);
  return ::CopyFileA(file, target, TRUE) != FALSE;
}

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
