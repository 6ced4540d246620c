// The checks a chosen file passes before any file is touched.
#include "LogonSteps.h"

#include "image/ExifOrientation.h"
#include "image/FittingCopy.h"
#include "image/ImageContent.h"
#include "image/JpegFitting.h"
#include "image/ShapeImages.h"
#include "storage/FileIdentity.h"

#include <fw/Digest.h>

#include <algorithm>
#include <fw/Files.h>
#include <fw/RunFacts.h>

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

// Far above any photo: a larger file is not read whole for a fitting copy.
constexpr size_t kLargestFittable = 256u * 1024 * 1024;

// Opens the chosen file once and holds it; false when it cannot be opened
// so, with Windows' reason in openError. As LocalSystem a file reached
// through a link, junction or mount point, or one with more than one name,
// is refused: an administrator may have named a place where users can put
// one (a hard link needs no right on its file), to turn SYSTEM's read
// towards a file only SYSTEM may read.
bool HoldChosenFile(LPCSTR path, ChosenImage& image, DWORD& openError) {
  openError = 0;
  if (image.file && image.file->IsOpen()) return true;
  auto file = std::make_shared<fw::CHeldFile>();
  const fw::LinksOnPath links = fw::RunsAsLocalSystem() ? fw::LinksOnPath::Refused : fw::LinksOnPath::Followed;
  if (!file->Open(path, links)) {
    openError = file->OpenError();
    return false;
  }
  image.file = std::move(file);
  return true;
}

LogonResult UnreadableFor(const Session& session, DWORD openError) {
  LogonResult result = RefusedFor(session, Refusal::Unreadable);
  result.readError = openError;
  return result;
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

// The detail the one decode keeps: what the shape files and a fitting copy need.
fw::CImage::NeededDetail DetailFor(int orientation) {
  return [orientation](fw::ImageSize size) {
    return std::max(ShapeImagesDetail(size, orientation), FittingCopyDetail(size));
  };
}

}  // namespace

LogonResult CheckChosenImage(const Session& session, LPCSTR path, ChosenImage& image) {
  image = ChosenImage();
  // One byte more than the limit tells a file too large.
  std::string bytes;
  DWORD openError = 0;
  if (!HoldChosenFile(path, image, openError) || !image.file->Read(kLogonImageLimit + 1, bytes)) {
    return UnreadableFor(session, openError);
  }
  if (bytes.size() > kLogonImageLimit) return RefusedFor(session, Refusal::TooLarge);
  const Refusal refusal = CheckNameAndPlace(session, path, image);
  if (refusal != Refusal::None) return RefusedFor(session, refusal);
  // A file that only bears the name of a JPEG would leave the stock image showing.
  ImageCheck check = CheckImageContent(bytes, DetailFor(ExifOrientation(bytes)));
  const ImageContent content = check.content;
  // Within the limit, these are the whole file: a fitting copy starts from them.
  image.sourceDigest = fw::Sha256Hex(bytes);
  image.orientation = ExifOrientation(bytes);
  image.bytes = std::move(bytes);
  // Decoded once: the shape files are made from this decode.
  image.decoded = std::move(check.image);
  switch (content) {
    case ImageContent::Jpeg: return steps::Finish(session, Outcome::Done);
    case ImageContent::OtherImage: return RefusedFor(session, Refusal::NotAJpeg);
    case ImageContent::NotAnImage: break;
  }
  return RefusedFor(session, Refusal::NotAnImage);
}

LogonResult RecheckChosenImage(const Session& session, LPCSTR path, ChosenImage& image) {
  ChosenImage now;
  const Refusal refusal = CheckNameAndPlace(session, path, now);
  if (refusal != Refusal::None) return RefusedFor(session, refusal);
  image.path = now.path;
  image.copyName = now.copyName;
  return steps::Finish(session, Outcome::Done);
}

LogonResult MakeFittingImage(const Session& session, LPCSTR path, CFittingCopy& copy, ChosenImage& image) {
  copy.Remove();
  // The whole file as the check read it, or (too large to be read whole
  // then) read now through the handle the check held.
  std::string bytes = std::move(image.bytes);
  image.bytes.clear();
  // The check read the file whole and decoded it: that decode serves.
  std::shared_ptr<fw::CImage> decoded = bytes.empty() ? nullptr : std::move(image.decoded);
  DWORD openError = 0;
  if (bytes.empty() && (!HoldChosenFile(path, image, openError) || !image.file->Read(kLargestFittable + 1, bytes))) {
    return UnreadableFor(session, openError);
  }
  ChosenImage chosen;
  const Refusal refusal = CheckNameAndPlace(session, path, chosen);
  if (refusal != Refusal::None) return RefusedFor(session, refusal);
  const int orientation = ExifOrientation(bytes);
  ImageCheck check;
  if (decoded) {
    check.image = std::move(decoded);
  } else if (bytes.size() <= kLargestFittable) {
    check = CheckImageContent(bytes, DetailFor(orientation));
  }
  const std::string sourceDigest = fw::Sha256Hex(bytes);
  bytes.clear();
  if (!check.image) return RefusedFor(session, Refusal::NotAnImage);
  const FittingCopyResult made = copy.Make(*check.image);
  if (made != FittingCopyResult::Made) {
    LogonResult result = RefusedFor(session, Refusal::NoFittingCopy);
    result.fitting = made;
    return result;
  }
  image.path = chosen.path;
  image.copyName = chosen.copyName;
  image.bytes = copy.Content();
  image.sourceDigest = sourceDigest;
  image.orientation = orientation;
  // The shape files come from the chosen file's decode, not from the copy.
  image.decoded = check.image;
  image.bytesAreChosenFile = false;
  return steps::Finish(session, Outcome::Done);
}

}  // namespace logon
