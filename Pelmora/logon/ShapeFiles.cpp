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

bool IsOwn(const ShapeRecord& record, const std::string& name, LPCSTR path) {
  const auto entry = record.find(name);
  return entry != record.end() && !entry->second.empty() && steps::DigestOfImageFile(path) == entry->second;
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

// After a failed run: every shape name where a file stands.
std::vector<std::string> NamesStanding(const Session& session) {
  std::vector<std::string> names;
  for (const ShapeName& shape : ShapeNames()) {
    if (PathExists(PathIn(session, shape.fileName))) names.push_back(shape.fileName);
  }
  return names;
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

ShapeSetResult WriteShapeSet(const Session& session, const ChosenImage& image) {
  ShapeSetResult result;
  // Without a record no file could be known as Pelmora's own again.
  if (!CanKeepShapeRecord()) return result;
  result.failed = true;
  std::vector<ShapeImage> images;
  std::vector<std::string> digests;
  if (!MakeImagesAndDigests(image, images, digests)) {
    result.standing = NamesStanding(session);
    return result;
  }

  ShapeRecord own = ReadShapeRecord();
  RunSoFar run;
  const auto failed = [&]() {
    Undo(session, run, own);
    result.standing = NamesStanding(session);
    return result;
  };
  std::vector<bool> leftInPlace(images.size(), false);
  // First every name is made free: own files go, foreign ones are kept, all
  // before the first own file is written.
  for (size_t i = 0; i < images.size(); ++i) {
    const std::string name = images[i].fileName.Str();
    const CString path = PathIn(session, name.c_str());
    const bool wasOwn = IsOwn(own, name, path);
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

void RemoveOwnShapeFiles(const Session& session) {
  const ShapeRecord record = ReadShapeRecord();
  if (record.empty()) return;
  ShapeRecord left;
  std::vector<CString> deleted;
  std::vector<std::string> deletedNames;
  // Only the twelve names: the record names no other file.
  for (const ShapeName& shape : ShapeNames()) {
    const std::string name = shape.fileName;
    const CString path = PathIn(session, shape.fileName);
    if (!PathExists(path) || !IsOwn(record, name, path)) continue;  // gone, or someone else's by now
    if (!DeleteFileStep(session.fileSteps, path)) {
      left[name] = record.at(name);
      continue;
    }
    deleted.push_back(path);
    deletedNames.push_back(name);
  }
  // One wait for all of them, not one poll each.
  if (!AwaitAllGone(deleted, steps::kPollMs)) {
    for (size_t i = 0; i < deleted.size(); ++i) {
      if (PathExists(deleted[i])) left[deletedNames[i]] = record.at(deletedNames[i]);
    }
  }
  WriteShapeRecord(left);
}

void PutKeptShapeFilesBack(const Session& session) {
  RemoveOwnShapeFiles(session);
  for (const ShapeName& shape : ShapeNames()) {
    const CString path = PathIn(session, shape.fileName);
    const CString kept = PathIn(session, KeptNameOf(shape.fileName));
    if (PathExists(kept) && !PathExists(path)) steps::RenameAndAwait(session, kept, path);
  }
}

}  // namespace logon::shapes
