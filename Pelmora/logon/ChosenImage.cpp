// The checks a chosen file passes before any file is touched.
#include "LogonSteps.h"

#include "storage/FileIdentity.h"

#include <fw/Files.h>

namespace logon {

namespace {

// 244 KB: the most the logon screen of Windows 7 accepts.
constexpr ULONGLONG kSizeLimit = 249856;

// The name under which the first image is kept in the backgrounds folder.
constexpr const char* kFirstImageCopyName = "Defaultxxx.jpg";

LogonResult RefusedFor(const Session& session, Refusal refusal) {
  LogonResult result = steps::Finish(session, Outcome::Refused);
  result.refusal = refusal;
  return result;
}

// Copied onto itself and renamed, a file of the backgrounds folder would be
// gone from its place. Compared by identity: every spelling of the folder
// names the same one.
bool LiesInBackgroundsFolder(const Session& session, const CString& fullPath) {
  const std::optional<FileIdentity> folder = IdentityOf(fullPath.FolderPart());
  const std::optional<FileIdentity> backgrounds = IdentityOf(steps::PathOf(session, SystemPath::BackgroundsFolder));
  return folder && backgrounds && *folder == *backgrounds;
}

CString LastPartOf(const CString& path) {
  const size_t cut = path.Str().find_last_of("\\/");
  return cut == std::string::npos ? path : CString(path.Str().substr(cut + 1));
}

}  // namespace

LogonResult CheckChosenImage(const Session& session, LPCSTR path, ChosenImage& image) {
  CFileStatus status;
  CFile file;
  const bool sizeRead = file.Open(path, CFile::modeRead, nullptr) && file.GetStatus(status);
  file.Close();
  if (!sizeRead) return RefusedFor(session, Refusal::Unreadable);
  if (status.m_size > kSizeLimit) return RefusedFor(session, Refusal::TooLarge);

  // The copy gets the name the file is stored under, not the one typed.
  const CString fullPath = FullPathOf(path);
  const CString storedName = StoredNameOf(fullPath);
  if (storedName.IsEmpty()) return RefusedFor(session, Refusal::Unreadable);
  // The existence test cannot see a longer path: the copy would never be found.
  const CString copyTarget = CString(steps::PathOf(session, SystemPath::BackgroundsFolderWithSeparator)) + storedName;
  if (copyTarget.GetLength() > MAX_PATH - 1) return RefusedFor(session, Refusal::NameTooLong);
  if (LiesInBackgroundsFolder(session, fullPath)) return RefusedFor(session, Refusal::InBackgroundsFolder);
  if (storedName.CompareNoCase(kFirstImageCopyName) == 0) return RefusedFor(session, Refusal::ReservedName);

  // The path as given, unless its last part is spelt otherwise than the stored
  // name: the copy is to get the stored name.
  image.path = LastPartOf(path) == storedName ? CString(path) : fullPath.FolderPart() + "\\" + storedName;
  image.copyName = storedName;
  return steps::Finish(session, Outcome::Done);
}

}  // namespace logon
