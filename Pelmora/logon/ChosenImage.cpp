// The checks a chosen file passes before any file is touched.
#include "LogonSteps.h"

#include "image/ImageContent.h"
#include "image/JpegFitting.h"
#include "storage/FileIdentity.h"

#include <fw/Files.h>

namespace logon {

namespace {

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

// The file's size, or nothing when it cannot be opened and read.
std::optional<ULONGLONG> SizeOf(LPCSTR path) {
  CFileStatus status;
  CFile file;
  const bool sizeRead = file.Open(path, CFile::modeRead, nullptr) && file.GetStatus(status);
  file.Close();
  if (!sizeRead) return std::nullopt;
  return status.m_size;
}

// The checks of the file's name and place; fills in `image` when they pass.
Refusal CheckNameAndPlace(const Session& session, LPCSTR path, ChosenImage& image) {
  // The copy gets the name the file is stored under, not the one typed.
  const CString fullPath = FullPathOf(path);
  const CString storedName = StoredNameOf(fullPath);
  if (storedName.IsEmpty()) return Refusal::Unreadable;
  // The existence test cannot see a longer path: the copy would never be found.
  const CString copyTarget = CString(steps::PathOf(session, SystemPath::BackgroundsFolderWithSeparator)) + storedName;
  if (copyTarget.GetLength() > MAX_PATH - 1) return Refusal::NameTooLong;
  if (LiesInBackgroundsFolder(session, fullPath)) return Refusal::InBackgroundsFolder;
  if (storedName.CompareNoCase(kFirstImageCopyName) == 0) return Refusal::ReservedName;

  // The path as given, unless its last part is spelt otherwise than the stored
  // name: the copy is to get the stored name.
  image.path = LastPartOf(path) == storedName ? CString(path) : fullPath.FolderPart() + "\\" + storedName;
  image.copyName = storedName;
  return Refusal::None;
}

}  // namespace

LogonResult CheckChosenImage(const Session& session, LPCSTR path, ChosenImage& image) {
  const std::optional<ULONGLONG> size = SizeOf(path);
  if (!size) return RefusedFor(session, Refusal::Unreadable);
  if (*size > kLogonImageLimit) return RefusedFor(session, Refusal::TooLarge);
  const Refusal refusal = CheckNameAndPlace(session, path, image);
  if (refusal != Refusal::None) return RefusedFor(session, refusal);
  // A file that only bears the name of a JPEG would leave the stock image showing.
  switch (CheckImageContent(path).content) {
    case ImageContent::Jpeg: return steps::Finish(session, Outcome::Done);
    case ImageContent::OtherImage: return RefusedFor(session, Refusal::NotAJpeg);
    case ImageContent::NotAnImage: break;
  }
  return RefusedFor(session, Refusal::NotAnImage);
}

LogonResult MakeFittingImage(const Session& session, LPCSTR path, CFittingCopy& copy, ChosenImage& image) {
  if (!SizeOf(path)) return RefusedFor(session, Refusal::Unreadable);
  ChosenImage chosen;
  const Refusal refusal = CheckNameAndPlace(session, path, chosen);
  if (refusal != Refusal::None) return RefusedFor(session, refusal);
  const FittingCopyResult made = copy.Make(chosen.path, chosen.copyName);
  if (made == FittingCopyResult::NotAnImage) return RefusedFor(session, Refusal::NotAnImage);
  if (made != FittingCopyResult::Made) {
    LogonResult result = RefusedFor(session, Refusal::NoFittingCopy);
    result.fitting = made;
    return result;
  }
  image.path = copy.Path().c_str();
  image.copyName = chosen.copyName;
  return steps::Finish(session, Outcome::Done);
}

}  // namespace logon
