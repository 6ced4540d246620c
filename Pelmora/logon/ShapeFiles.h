// The shape files beside the active image (image/ShapeImages.h): written by
// an install, removed by restore-stock, and on restore-first replaced by the
// ones that were there first. Not for the faces.
//
// Pelmora knows its own by name and content (storage/ShapeRecord.h). A
// shape file that is not its own (a maker's, or one changed or put there
// since) is kept under a name the logon screen never looks for,
// "Erstes-<name>" in the backgrounds folder, before any own file takes its
// name; a kept copy that exists already is never overwritten (the file then
// stays where it is and gets no own file beside it). No other file of the
// folder is touched.
#pragma once

#include "LogonCommands.h"

#include "storage/FileWait.h"
#include "storage/ShapeRecord.h"

#include <fw/String.h>

#include <string>
#include <vector>

namespace logon::shapes {

// The name a foreign shape file is kept under.
CString KeptNameOf(LPCSTR shapeName);

struct ShapeSetResult {
  bool failed = false;  // nothing of this run is left; the kept files of this run are back
  int written = 0;
  int leftInPlace = 0;
  // The names where a file this run did not write stands when it ends: the
  // ones left in place, or after a failure every one that stands.
  std::vector<std::string> standing;
};

// After the active image is in place: one file per shape name, each made new
// under a transient name and renamed to its name. All or nothing: when
// one cannot be made or written, the files of this run go again and the
// foreign files kept in this run return. Fails at once, touching nothing,
// when no decode is at hand or the images cannot be made. Without a trusted
// data folder no record of its own files can be kept: then it writes and
// touches nothing, and that is no failure (the logon screen does as it did
// before there were shape files).
ShapeSetResult WriteShapeSet(const Session& session, const ChosenImage& image);

// True when a file stands at each of the twelve names (Pelmora's own or a
// foreign one it leaves in place): the same image installed again then has
// nothing to add.
bool ShapeSetInPlace(const Session& session);

// After a failed run, or with no set: every shape name where a file stands.
std::vector<std::string> NamesStanding(const Session& session);

// Pelmora's own shape files whose deletes were issued, for one wait that
// the caller may share with other steps.
struct OwnFilesGoing {
  ShapeRecord record;  // the record when the deletes were issued
  ShapeRecord left;    // what stays in it: files that did not go, or could not be read
  std::vector<std::string> deletedNames;
  std::vector<AwaitedPath> awaited;  // each deleted file, to be gone
};

// Issues the deletes of Pelmora's own shape files; kept ones stay. A recorded
// name whose file cannot be read stays, and stays in the record: it is
// never taken for someone else's.
OwnFilesGoing StartRemovingOwnShapeFiles(const Session& session);
// After the wait: a file that has not gone stays in the record.
void FinishRemovingOwnShapeFiles(const OwnFilesGoing& going);

// Removes Pelmora's own shape files (the two above, one wait); kept ones
// stay. Best effort: a file that does not go stays in the record.
void RemoveOwnShapeFiles(const Session& session);

// Renames each kept file back to its name where that name is free, and
// waits once for all of them. Own files are to be gone already.
void PutKeptShapeFilesBack(const Session& session);

}  // namespace logon::shapes
