// The three commands' file work, refusals and switch setting, without any
// window: no message box, no button, no progress bar. Each call returns what
// happened (LogonResult.h); the caller decides what the user is told.
//
// The session is the state a face keeps between commands: the system kind
// and whether a first-image copy is known to exist (the dialog's
// m_nFirstImageSaved, read from the state file at start). The calls read it
// and leave it matching the files they leave behind. No call writes the
// state file.
//
// Every wait is bounded (about five seconds); a change that has not shown by
// then counts as failed. No call overwrites, renames or removes a file of the
// backgrounds folder other than the active image and the first-image copy;
// where the copy's name is taken by another file, the copy goes through a
// free transient name.
#pragma once

#include "LogonResult.h"
#include "storage/FileSteps.h"

#include <fw/HeldFile.h>
#include <fw/Imaging.h>
#include <fw/String.h>

#include <memory>
#include <string>

namespace logon {

struct Session {
  bool is32BitWindows = false;  // selects the path forms and the way the switch is set
  int firstImageSaved = 0;      // 1 while the first-image copy exists (m_nFirstImageSaved)
  // How files are copied, renamed and deleted: the dialog's shell operations,
  // or kernel32 calls that never show a window (the command line).
  FileStepWay fileSteps = FileStepWay::Shell;
  // An install writes the shape files beside the active image (ShapeFiles.h).
  bool writeShapeFiles = true;
  // With writeShapeFiles false: no set follows either (/noshapes). Pelmora's
  // own shape files of the image before then go with it.
  bool noShapeSet = false;
};

// The chosen file, once checked: the name its copy really gets in the
// backgrounds folder (its long name as stored, whatever spelling was typed)
// and the bytes that were judged, which are the ones installed. The file
// stays open (shared for reading only) while this lives, for a fitting copy
// that reads it whole.
struct ChosenImage {
  CString path;
  CString copyName;
  std::string bytes;
  std::shared_ptr<fw::CHeldFile> file;
  std::string sourceDigest;  // SHA-256 of the whole chosen file (a fitted copy's source)
  // The content check's decode of the chosen file (a fitting copy keeps the
  // chosen file's, not the copy's): the shape files are made from it.
  std::shared_ptr<fw::CImage> decoded;
  // False for a fitting copy: `bytes` are then not the chosen file's own.
  bool bytesAreChosenFile = true;
  // The chosen file's EXIF orientation (0: none), for its shape files.
  int orientation = 0;
};

// The files and the switch as they are now.
LogonState ReadLogonState(bool is32BitWindows);

// Checks a chosen file before anything is touched. The file is opened once
// (a file on a disk, shared for reading only) and read once, at most one
// byte above the limit; what follows judges those bytes. Readable, at most 249,856
// bytes, a copy path short enough to be found, not in the backgrounds folder
// (compared by the folders' identity: volume and file index), not named
// like the first-image copy (by its real name), and by its content a JPEG
// that the imaging component decodes. Returns Done with `image` filled in,
// or Refused with the reason (TooLarge and NotAJpeg: a fitting copy can be
// asked for); changes nothing.
LogonResult CheckChosenImage(const Session& session, LPCSTR path, ChosenImage& image);

// After a question, under the one-command lock: the checks of the chosen
// file's name and place again, as the file system is now. The bytes judged
// stay those read once. Returns Done, with image's path and copy name as they
// are now, or Refused with the reason; changes nothing.
LogonResult RecheckChosenImage(const Session& session, LPCSTR path, ChosenImage& image);

// For a file refused as TooLarge or NotAJpeg: reads the whole file through
// the handle CheckChosenImage left in `image` (opens `path` once when it
// left none), runs the other checks on those bytes, then makes a JPEG copy
// that fits (the primary screen, the size limit) in the memory of `copy`,
// and fills in `image` so that InstallImageFiles installs the copy under the
// chosen file's stored name. Returns Done, or Refused (a name check,
// NotAnImage, NoFittingCopy with `fitting`). The chosen file is only read;
// no file is written for the copy before the install.
LogonResult MakeFittingImage(const Session& session, LPCSTR path, CFittingCopy& copy, ChosenImage& image);

// Puts the checked bytes in place as the active image: written into the
// backgrounds folder as a new file (create-new, under the stored name or a
// free transient name), then renamed. The first
// time (no first-image copy) the active image is kept as the first-image
// copy, otherwise it is moved to a transient name and deleted from there
// once the copy has its name. The copy goes in before the active image is
// moved, so a failed copy changes nothing; when the copy cannot take the
// name, the image before goes back to it (formerImageRemoved when it could
// not), and shapeFilesStanding names the shape files that stand. Then, with
// session.writeShapeFiles, the shape files are written (ShapeFiles.h): all
// or none of them; a failure there leaves the active image in place, the
// outcome Done and shapeSetFailed set. With session.noShapeSet Pelmora's own
// shape files of the image before go, and shapeFilesStanding names the
// shape files that stay (a maker's). Returns Done, or
// FileStepFailed with the step; the switch is not touched. Leaves
// session.firstImageSaved matching the first-image copy.
LogonResult InstallImageFiles(Session& session, const ChosenImage& image);

// The shape files of an install that ran with session.writeShapeFiles false,
// made afterwards (a face that makes them while it shows its progress):
// the same work, all or none, told in result's shape fields. The active
// image stays in place when the set fails.
void InstallShapeFiles(const Session& session, const ChosenImage& image, LogonResult& result);

// The file work of restoring the stock image. With session.firstImageSaved
// 0 and an active image: the active image becomes the first-image copy and
// the placeholder from the data folder takes its place; with the placeholder
// missing from the data folder the first image is kept all the same, no
// image takes its place and `placeholderMissing` is set. Otherwise neither
// image is touched. When it ends Done, Pelmora's own shape files are
// removed (the kept first ones stay kept). Returns Done or FileStepFailed;
// the switch is not touched.
LogonResult RestoreStockFiles(Session& session);

// The file work of restoring the first image: the first-image copy becomes
// the active image (the active image, if any, is moved to a transient name
// first, deleted from there once the copy has its name, and put back when
// the copy could not take it). Returns
// NothingToDo when there is neither an active image nor a first-image copy,
// FileStepFailed (FirstImageMissing) when there is an active image but no
// copy (nothing is touched then), or Done; the switch is not touched. With
// Done, Pelmora's own shape files are removed and the kept first ones put
// back where their names are free.
LogonResult RestoreFirstFiles(Session& session);

// Sets the background switch: on 32-bit Windows by writing the value, on
// 64-bit Windows by running the switch program for the value from the data
// folder (Tesmar1.exe / Tesmar0.exe) and waiting up to 30 s for it to end
// with exit code 0. Returns Done or SwitchNotSet, with the state read
// afterwards (the switch in the native view); onlyPolicyNotSet tells a
// switch written whose policy alone failed.
LogonResult SetLogonSwitch(const Session& session, DWORD value);

// The switch program that sets this value on 64-bit Windows.
LPCSTR SwitchProgramFor(DWORD value);

}  // namespace logon
