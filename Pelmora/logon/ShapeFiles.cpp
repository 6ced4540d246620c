#include "ShapeFiles.h"

#include "LogonSteps.h"

#include "image/ShapeImages.h"
#include "storage/FileWait.h"
#include "storage/ShapeRecord.h"

#include <fw/Digest.h>
#include <fw/NewFile.h>

#include <memory>
#include <vector>

namespace logon::shapes {

namespace {

CString PathIn(const Session& session, LPCSTR name) {
  return CString(steps::PathOf(session, SystemPath::BackgroundsFolderWithSeparator)) + name;
}

bool IsRecorded(const ShapeRecord& record, const std::string& name) {
  const auto entry = record.find(name);
  return entry != record.end() && !entry->second.empty();
}

// What stands at a shape name, told by the record and the file's content.
enum class Found { Own, NotOwn, Unreadable };

Found Look(const ShapeRecord& record, const std::string& name, LPCSTR path) {
  std::string digest;
  if (!steps::ReadImageDigest(path, digest)) return Found::Unreadable;
  return IsRecorded(record, name) && digest == record.at(name) ? Found::Own : Found::NotOwn;
}

// What a run has done so far, to be undone when a later step fails.
struct RunSoFar {
  std::vector<std::unique_ptr<fw::CNewFile>> written;  // held: removed through their handles
  std::vector<std::string> writtenNames;
  std::vector<std::string> keptNames;
};

void Undo(const Session& session, RunSoFar& run, ShapeRecord& own) {
  for (auto& file : run.written) steps::RemoveOwnCopy(*file);
  for (const std::string& name : run.writtenNames) {
    own.erase(name);
    AwaitPath(PathIn(session, name.c_str()), false, steps::kPollMs);
  }
  for (const std::string& name : run.keptNames) {
    const CString path = PathIn(session, name.c_str());
    if (!PathExists(path)) steps::RenameAndAwait(session, PathIn(session, KeptNameOf(name.c_str())), path);
  }
  WriteShapeRecord(own);
}

// The twelve images of the chosen one and the digests they are known by.
bool MakeImagesAndDigests(const ChosenImage& image, std::vector<ShapeImage>& images, std::vector<std::string>& digests) {
  if (!image.decoded ||
      MakeShapeImages(*image.decoded, image.bytesAreChosenFile ? image.bytes : std::string(), images,
                      image.orientation) != ShapeImagesResult::Made ||
      images.size() != ShapeNames().size()) {
    return false;
  }
  for (const ShapeImage& shape : images) {
    digests.push_back(fw::Sha256Hex(shape.bytes));
    if (digests.back().empty()) return false;
  }
  return true;
}

}  // namespace

CString KeptNameOf(LPCSTR shapeName) { return CString("Erstes-") + shapeName; }

std::vector<std::string> NamesStanding(const Session& session) {
  std::vector<std::string> names;
  for (const ShapeName& shape : ShapeNames()) {
    if (PathExists(PathIn(session, shape.fileName))) names.push_back(shape.fileName);
  }
  return names;
}

ShapeSetResult WriteShapeSet(const Session& session, const ChosenImage& image) {
  ShapeSetResult result;
  // Without a record no file could be known as Pelmora's own again.
  if (!CanKeepShapeRecord()) return result;
  result.failed = true;
  ShapeRecord own = ReadShapeRecord();
  // No new set: the own files of the image before would show it on their
  // screens, so they go; what stays is told.
  const auto withoutSet = [&]() {
    RemoveOwnShapeFiles(session);
    result.standing = NamesStanding(session);
    return result;
  };
  // Read before anything is touched: an own file that a reader keeps from
  // being read is not known for someone else's, and the set fails whole.
  std::vector<Found> found;
  for (const ShapeName& shape : ShapeNames()) {
    found.push_back(Look(own, shape.fileName, PathIn(session, shape.fileName)));
    if (found.back() == Found::Unreadable && IsRecorded(own, shape.fileName)) return withoutSet();
  }
  std::vector<ShapeImage> images;
  std::vector<std::string> digests;
  if (!MakeImagesAndDigests(image, images, digests)) return withoutSet();

  RunSoFar run;
  const auto failed = [&]() {
    Undo(session, run, own);
    return withoutSet();
  };
  std::vector<bool> leftInPlace(images.size(), false);
  // First every name is made free: own files go, foreign ones are kept, all
  // before the first own file is written.
  for (size_t i = 0; i < images.size(); ++i) {
    const std::string name = images[i].fileName.Str();
    const CString path = PathIn(session, name.c_str());
    const bool wasOwn = found[i] == Found::Own;
    own.erase(name);
    if (!PathExists(path)) continue;
    if (wasOwn) {
      if (!steps::DeleteAndAwait(session, path)) return failed();
      continue;
    }
    const CString kept = PathIn(session, KeptNameOf(name.c_str()));
    if (PathExists(kept)) {
      // Never lose a file: the one kept first stays, and so does this one.
      leftInPlace[i] = true;
      ++result.leftInPlace;
      result.standing.push_back(name);
      continue;
    }
    if (!steps::RenameAndAwait(session, path, kept)) return failed();
    run.keptNames.push_back(name);
  }

  // Known before they are there: a run cut short leaves no file of its own
  // that a later run would take for someone else's.
  ShapeRecord planned = own;
  for (size_t i = 0; i < images.size(); ++i) {
    if (!leftInPlace[i]) planned[images[i].fileName.Str()] = digests[i];
  }
  if (!WriteShapeRecord(planned)) return failed();

  for (size_t i = 0; i < images.size(); ++i) {
    if (leftInPlace[i]) continue;
    const std::string name = images[i].fileName.Str();
    auto file = std::make_unique<fw::CNewFile>();
    const CString transient =
        steps::WriteIntoBackgrounds(session, images[i].bytes, ("Pelmora-" + name + ".tmp").c_str(), steps::kPollMs, *file);
    if (transient.IsEmpty()) return failed();
    run.written.push_back(std::move(file));
    run.writtenNames.push_back(name);
    if (!steps::RenameAndAwait(session, transient, PathIn(session, name.c_str()))) {
      return failed();
    }
    own[name] = digests[i];
    ++result.written;
  }
  WriteShapeRecord(own);
  result.failed = false;
  return result;
}

bool ShapeSetInPlace(const Session& session) {
  for (const ShapeName& name : ShapeNames()) {
    if (!PathExists(PathIn(session, name.fileName))) return false;
  }
  return true;
}

OwnFilesGoing StartRemovingOwnShapeFiles(const Session& session) {
  OwnFilesGoing going;
  going.record = ReadShapeRecord();
  if (going.record.empty()) return going;
  // Only the twelve names: the record names no other file.
  for (const ShapeName& shape : ShapeNames()) {
    const std::string name = shape.fileName;
    const CString path = PathIn(session, shape.fileName);
    if (!IsRecorded(going.record, name) || !PathExists(path)) continue;
    const Found found = Look(going.record, name, path);
    if (found == Found::NotOwn) continue;  // someone else's by now
    if (found == Found::Unreadable || !DeleteFileStep(session.fileSteps, path)) {
      going.left[name] = going.record.at(name);
      continue;
    }
    going.deletedNames.push_back(name);
    going.awaited.push_back({path, false});
  }
  return going;
}

void FinishRemovingOwnShapeFiles(const OwnFilesGoing& going) {
  if (going.record.empty()) return;
  ShapeRecord left = going.left;
  for (size_t i = 0; i < going.awaited.size(); ++i) {
    if (PathExists(going.awaited[i].path)) left[going.deletedNames[i]] = going.record.at(going.deletedNames[i]);
  }
  WriteShapeRecord(left);
}

void RemoveOwnShapeFiles(const Session& session) {
  const OwnFilesGoing going = StartRemovingOwnShapeFiles(session);
  // One wait for all of them, not one poll each.
  if (!going.awaited.empty()) AwaitAll(going.awaited, steps::kPollMs);
  FinishRemovingOwnShapeFiles(going);
}

void PutKeptShapeFilesBack(const Session& session) {
  std::vector<AwaitedPath> back;
  for (const ShapeName& shape : ShapeNames()) {
    const CString path = PathIn(session, shape.fileName);
    const CString kept = PathIn(session, KeptNameOf(shape.fileName));
    if (PathExists(kept) && !PathExists(path) && RenameFileStep(session.fileSteps, kept, path)) {
      back.push_back({path, true});
    }
  }
  if (!back.empty()) AwaitAll(back, steps::kPollMs);
}

}  // namespace logon::shapes
