#include "LogonSteps.h"

#include "storage/FileWait.h"
#include "storage/ShellFiles.h"

namespace logon::steps {

LogonResult Finish(const Session& session, Outcome outcome, FileStep failedStep) {
  LogonResult result;
  result.outcome = outcome;
  result.failedStep = failedStep;
  result.now = ReadLogonState(session.is32BitWindows);
  return result;
}

namespace {

// A name in the backgrounds folder that no file has: the copy waits there
// until it is renamed into place.
CString FreeTransientName(const Session& session) {
  for (int n = 1;; ++n) {
    CString candidate;
    candidate.Format("%sPelmora-Kopie-%d.tmp", PathOf(session, SystemPath::BackgroundsFolderWithSeparator), n);
    if (!PathExists(candidate)) return candidate;
  }
}

}  // namespace

CString CopyIntoBackgrounds(const Session& session, LPCSTR file, LPCSTR name, DWORD pollMs) {
  CString target = PathOf(session, SystemPath::BackgroundsFolderWithSeparator);
  target += name;
  bool copied = false;
  if (!PathExists(target)) {
    copied = CopyFileIntoFolder(file, PathOf(session, SystemPath::BackgroundsFolder));
  } else {
    target = FreeTransientName(session);
    copied = CopyFileToPath(file, target);
  }
  if (copied && AwaitPath(target, true, pollMs)) return target;
  RemoveOwnCopy(target);
  return CString();
}

bool RenameAndAwait(LPCSTR from, LPCSTR to) { return RenameFile(from, to) && AwaitPath(to, true, kPollMs); }

bool DeleteAndAwait(LPCSTR file) { return DeleteFileForGood(file) && AwaitPath(file, false, kPollMs); }

void RemoveOwnCopy(const CString& copy) {
  if (!copy.IsEmpty() && PathExists(copy)) DeleteFileForGood(copy);
}

bool KeepActiveImageAsFirst(Session& session) {
  if (!RenameAndAwait(PathOf(session, SystemPath::ActiveImage), PathOf(session, SystemPath::FirstImageCopy))) {
    return false;
  }
  session.firstImageSaved = 1;
  return true;
}

}  // namespace logon::steps
