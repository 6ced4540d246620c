#include "LogonSteps.h"

#include "storage/FileWait.h"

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
    copied = CopyFileStep(session.fileSteps, file, PathOf(session, SystemPath::BackgroundsFolder));
  } else {
    target = FreeTransientName(session);
    copied = CopyFileToPathStep(session.fileSteps, file, target);
  }
  if (copied && AwaitPath(target, true, pollMs)) return target;
  RemoveOwnCopy(session, target);
  return CString();
}

bool RenameAndAwait(const Session& session, LPCSTR from, LPCSTR to) {
  return RenameFileStep(session.fileSteps, from, to) && AwaitPath(to, true, kPollMs);
}

bool DeleteAndAwait(const Session& session, LPCSTR file) {
  return DeleteFileStep(session.fileSteps, file) && AwaitPath(file, false, kPollMs);
}

void RemoveOwnCopy(const Session& session, const CString& copy) {
  if (!copy.IsEmpty() && PathExists(copy)) DeleteFileStep(session.fileSteps, copy);
}

bool KeepActiveImageAsFirst(Session& session) {
  if (!RenameAndAwait(session, PathOf(session, SystemPath::ActiveImage), PathOf(session, SystemPath::FirstImageCopy))) {
    return false;
  }
  session.firstImageSaved = 1;
  return true;
}

}  // namespace logon::steps
