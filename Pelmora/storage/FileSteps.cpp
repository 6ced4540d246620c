#include "FileSteps.h"

#include "ShellFiles.h"

#include <fw/BoundedCall.h>

#include <string>

bool DeleteFileStep(FileStepWay way, LPCSTR file) {
  const std::string path = file;
  return fw::CallWithinBound(
      [way, path] {
        if (way == FileStepWay::Shell) return DeleteFileForGood(path.c_str());
        return ::DeleteFileA(path.c_str()) != FALSE;
      },
      fw::kFileCallBoundMs);
}

bool RenameFileStep(FileStepWay way, LPCSTR from, LPCSTR to) {
  const std::string source = from;
  const std::string target = to;
  return fw::CallWithinBound(
      [way, source, target] {
        if (way == FileStepWay::Shell) return RenameFile(source.c_str(), target.c_str());
        // No MOVEFILE_REPLACE_EXISTING: a file of the new name stays; no
        // MOVEFILE_COPY_ALLOWED: a rename never turns into a copy and a delete.
        return ::MoveFileExA(source.c_str(), target.c_str(), 0) != FALSE;
      },
      fw::kFileCallBoundMs);
}
