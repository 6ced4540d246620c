#include "SameImage.h"

#include "LogonSteps.h"
#include "ShapeFiles.h"

#include "storage/FileWait.h"
#include "storage/ImageMemory.h"

#include <fw/Digest.h>

namespace logon {

namespace {

// The active image's digest; empty when it is missing, unreadable or larger
// than any image Pelmora puts in place.
std::string ActiveImageDigest(const Session& session) {
  return steps::DigestOfImageFile(steps::PathOf(session, SystemPath::ActiveImage));
}

LogonResult NothingChanged(const Session& session) {
  LogonResult result = steps::Finish(session, Outcome::Done);
  result.alreadyActive = true;
  return result;
}

// The active image stays; a shape set that an earlier run could not finish
// (or that lost a file since) is made anew, as the switch is made sure of.
LogonResult ShapeSetMadeSureOf(Session& session, const ChosenImage& image) {
  LogonResult result = NothingChanged(session);
  if (!session.writeShapeFiles || shapes::ShapeSetInPlace(session)) return result;
  const shapes::ShapeSetResult shapeSet = shapes::WriteShapeSet(session, image);
  result.shapeFilesWritten = shapeSet.written;
  result.shapeSetFailed = shapeSet.failed;
  result.shapeFilesLeftInPlace = shapeSet.leftInPlace;
  result.shapeFilesStanding = shapeSet.standing;
  return result;
}

}  // namespace

LogonResult InstallUnlessActive(Session& session, const ChosenImage& image) {
  const std::string active = ActiveImageDigest(session);
  const std::string installing = fw::Sha256Hex(image.bytes);
  ImageMemory memory = ReadImageMemory();
  if (!active.empty()) {
    const bool sameBytes = installing == active;
    const bool sameSource = !image.sourceDigest.empty() && memory.source == image.sourceDigest && memory.copy == active;
    if (sameBytes || sameSource) return ShapeSetMadeSureOf(session, image);
  }
  LogonResult result = InstallImageFiles(session, image);
  if (result.outcome == Outcome::Done && !installing.empty()) {
    memory.source = image.sourceDigest;
    memory.copy = installing;
    result.imageMemoryNotWritten = !WriteImageMemory(memory);
  }
  return result;
}

LogonResult RestoreFirstUnlessActive(Session& session) {
  ImageMemory memory = ReadImageMemory();
  if (!PathExists(steps::PathOf(session, SystemPath::FirstImageCopy)) && !memory.restored.empty() &&
      ActiveImageDigest(session) == memory.restored) {
    return NothingChanged(session);
  }
  LogonResult result = RestoreFirstFiles(session);
  if (result.outcome == Outcome::Done) {
    memory.restored = ActiveImageDigest(session);
    result.imageMemoryNotWritten = !WriteImageMemory(memory);
  }
  return result;
}

}  // namespace logon
