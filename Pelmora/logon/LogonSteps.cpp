#include "LogonSteps.h"

#include "image/JpegFitting.h"
#include "storage/FileWait.h"

#include <fw/Digest.h>
#include <fw/HeldFile.h>
#include <fw/Security.h>

namespace logon::steps {

LogonResult Finish(const Session& session, Outcome outcome, FileStep failedStep) {
  LogonResult result;
  result.outcome = outcome;
  result.failedStep = failedStep;
  result.now = ReadLogonState(session.is32BitWindows);
  return result;
}

bool IsThereButUnsafe(LPCSTR dataFile) { return fw::InspectPath(dataFile) != fw::Trust::Missing; }

namespace {

// Transient names tried before giving up: far more than any folder holds.
constexpr int kTransientNameTries = 1000;

// Writes the bytes as a new file under a name in the backgrounds folder that
// no file has: the copy waits there until it is renamed into place. A name
// that is taken (by a file, a folder or a link) is skipped: the create
// itself finds it taken. Empty when none could be made.
CString WriteUnderFreeTransientName(const Session& session, const std::string& bytes, fw::CNewFile& copy) {
  for (int n = 1; n <= kTransientNameTries; ++n) {
    CString candidate;
    candidate.Format("%sPelmora-Kopie-%d.tmp", PathOf(session, SystemPath::BackgroundsFolderWithSeparator), n);
    switch (copy.Create(candidate, bytes)) {
      case fw::NewFileResult::Written: return candidate;
      case fw::NewFileResult::NameTaken: continue;
      case fw::NewFileResult::Failed: return CString();
    }
  }
  return CString();
}

}  // namespace

CString WriteIntoBackgrounds(const Session& session, const std::string& bytes, LPCSTR name, DWORD pollMs,
                             fw::CNewFile& copy) {
  CString target = PathOf(session, SystemPath::BackgroundsFolderWithSeparator);
  target += name;
  switch (copy.Create(target, bytes)) {
    case fw::NewFileResult::Written: break;
    case fw::NewFileResult::NameTaken: target = WriteUnderFreeTransientName(session, bytes, copy); break;
    case fw::NewFileResult::Failed: target = CString(); break;
  }
  if (!target.IsEmpty() && AwaitPath(target, true, pollMs)) return target;
  RemoveOwnCopy(copy);
  return CString();
}

bool RenameAndAwait(const Session& session, LPCSTR from, LPCSTR to) {
  return RenameFileStep(session.fileSteps, from, to) && AwaitPath(to, true, kPollMs);
}

bool DeleteAndAwait(const Session& session, LPCSTR file) {
  return DeleteFileStep(session.fileSteps, file) && AwaitPath(file, false, kPollMs);
}

CString MoveAside(const Session& session, LPCSTR file) {
  // Only a file: a folder at its name is no image, and stays where it is.
  WIN32_FIND_DATAA found{};
  const HANDLE find = ::FindFirstFileA(file, &found);
  if (find == INVALID_HANDLE_VALUE) return CString();
  ::FindClose(find);
  if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return CString();
  for (int n = 1; n <= kTransientNameTries; ++n) {
    CString candidate;
    candidate.Format("%sPelmora-Vorher-%d.tmp", PathOf(session, SystemPath::BackgroundsFolderWithSeparator), n);
    if (PathExists(candidate)) continue;
    return RenameAndAwait(session, file, candidate) ? candidate : CString();
  }
  return CString();
}

void DeleteSetAside(const Session& session, const CString& aside) {
  if (!aside.IsEmpty()) DeleteFileStep(session.fileSteps, aside);
}

void RemoveOwnCopy(fw::CNewFile& copy) {
  if (copy.IsOpen()) copy.Discard();
}

bool KeepActiveImageAsFirst(Session& session) {
  if (!RenameAndAwait(session, PathOf(session, SystemPath::ActiveImage), PathOf(session, SystemPath::FirstImageCopy))) {
    return false;
  }
  session.firstImageSaved = 1;
  return true;
}

std::string DigestOfImageFile(LPCSTR path) {
  std::string digest;
  return ReadImageDigest(path, digest) ? digest : std::string();
}

bool ReadImageDigest(LPCSTR path, std::string& digest) {
  digest.clear();
  std::string bytes;
  fw::CHeldFile file;
  if (!file.Open(path)) return file.OpenError() == ERROR_FILE_NOT_FOUND || file.OpenError() == ERROR_PATH_NOT_FOUND;
  if (!file.Read(kLogonImageLimit + 1, bytes)) return false;
  if (!bytes.empty() && bytes.size() <= kLogonImageLimit) digest = fw::Sha256Hex(bytes);
  return true;
}

}  // namespace logon::steps
