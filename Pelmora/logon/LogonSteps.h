// Steps the commands of the logon layer share. Not for the faces.
#pragma once

#include "LogonCommands.h"

#include "storage/SystemPaths.h"

#include <fw/NewFile.h>
#include <fw/String.h>

#include <string>

namespace logon::steps {

constexpr DWORD kPollMs = 100;

inline LPCSTR PathOf(const Session& session, SystemPath path) { return SystemPathFor(session.is32BitWindows, path); }

// A result with the state read now.
LogonResult Finish(const Session& session, Outcome outcome, FileStep failedStep = FileStep::None);

// Writes the bytes into the backgrounds folder as a new file (create-new:
// never an existing file, never through a link) so that it ends up under
// `name` there, and waits for it. When that name is taken the copy goes to a
// free transient name instead, so that no other file is overwritten.
// Returns the path the copy has (empty when it did not arrive; it is then
// removed through its handle, also when it arrives late). `copy` holds the
// file until the caller is done with it.
CString WriteIntoBackgrounds(const Session& session, const std::string& bytes, LPCSTR name, DWORD pollMs,
                             fw::CNewFile& copy);

// Renames a file (the session's way) and waits until the target is there;
// false when it is not.
bool RenameAndAwait(const Session& session, LPCSTR from, LPCSTR to);

// Deletes a file for good (the session's way) and waits until it is gone;
// false when it is not.
bool DeleteAndAwait(const Session& session, LPCSTR file);

// Moves a file of the backgrounds folder out of the way, to a free
// transient name "Pelmora-Vorher-<n>.tmp" there, and waits for it. A rename
// works where a delete would only be pending (a reader that shares delete
// holds the file): the name is free at once, and the file can go back.
// Returns the path it has now; empty when it did not move.
CString MoveAside(const Session& session, LPCSTR file);

// Deletes a file moved aside once its successor is in place; no wait: held
// open by a reader, it goes at the reader's close. Best effort.
void DeleteSetAside(const Session& session, const CString& aside);

// Removes a copy this command left in the backgrounds folder through its
// handle (wherever it has been renamed since); best effort.
void RemoveOwnCopy(fw::CNewFile& copy);

// The SHA-256 of an image file of the backgrounds folder, read once through
// a held handle; empty when it is missing, unreadable, empty or larger than
// any image Pelmora puts there.
std::string DigestOfImageFile(LPCSTR path);

// The same, telling a file that cannot be opened or read (held by a reader
// that does not share reading, say): false then. True with `digest` empty
// for a missing, empty or too large file.
bool ReadImageDigest(LPCSTR path, std::string& digest);

// For a file of the data folder that was not used (IsDataFileTrusted said
// no): true when it is there all the same, so that others could have put it
// there or changed it; false when it is missing.
bool IsThereButUnsafe(LPCSTR dataFile);

// The active image becomes the first-image copy; session.firstImageSaved
// follows. False when the copy has not appeared.
bool KeepActiveImageAsFirst(Session& session);

}  // namespace logon::steps
