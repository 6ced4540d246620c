// Steps the commands of the logon layer share. Not for the faces.
#pragma once

#include "LogonCommands.h"

#include "storage/SystemPaths.h"

#include <fw/String.h>

namespace logon::steps {

constexpr DWORD kPollMs = 100;

inline LPCSTR PathOf(const Session& session, SystemPath path) { return SystemPathFor(session.is32BitWindows, path); }

// A result with the state read now.
LogonResult Finish(const Session& session, Outcome outcome, FileStep failedStep = FileStep::None);

// Copies a file into the backgrounds folder so that it ends up under
// `name` there, and waits for it. When a file of that name is already there
// the copy goes to a free transient name instead, so that no other file is
// overwritten. Returns the path the copy has (empty when it did not arrive;
// a late copy is removed again when it can be).
CString CopyIntoBackgrounds(const Session& session, LPCSTR file, LPCSTR name, DWORD pollMs);

// Renames a file (the session's way) and waits until the target is there;
// false when it is not.
bool RenameAndAwait(const Session& session, LPCSTR from, LPCSTR to);

// Deletes a file for good (the session's way) and waits until it is gone;
// false when it is not.
bool DeleteAndAwait(const Session& session, LPCSTR file);

// Removes a copy this command left in the backgrounds folder; best effort.
void RemoveOwnCopy(const Session& session, const CString& copy);

// The active image becomes the first-image copy; session.firstImageSaved
// follows. False when the copy has not appeared.
bool KeepActiveImageAsFirst(Session& session);

}  // namespace logon::steps
