// The exit codes of a command-line run, which a deployment script tests.
// docs/administrators.md and the /? box list the same table.
#pragma once

enum ExitCode : int {
  kExitDone = 0,
  kExitBadUse = 1,               // nothing was changed
  kExitNotAdministrator = 2,     // nothing was changed
  kExitImageTooLarge = 3,        // more than 249,856 bytes; nothing was changed
  kExitImageUnreadable = 4,      // missing or not readable; nothing was changed
  kExitImageNameUnusable = 5,    // name too long, "Defaultxxx.jpg", or already in the backgrounds folder
  kExitNoFirstImage = 6,         // /restore-first: no first image kept; nothing was changed
  kExitFileOperationFailed = 7,  // a file step did not take effect; no image lost, switch not touched
  kExitSwitchNotSet = 8,         // the files are changed, OEMBackground (or the policy beside it) is not
  kExitImageNotAJpeg = 9,        // no JPEG by its content (/fit makes a copy of an image); nothing was changed
  kExitStatusNoImage = 10,       // /status: no file there for the logon screen to take; Windows shows its own
  kExitStatusCustomImage = 11,   // /status: the logon screen takes a file of the backgrounds folder
  kExitStatusStockImage = 12,    // /status: the file is there, but the logon screen shows Windows' own
  kExitDataFolderUnsafe = 13,    // others could change the data folder: nothing in it used; nothing was changed
  kExitBusy = 14,                // another Pelmora kept working for the whole wait; nothing was changed
  kExitOtherWindows = 15,        // the files are in place, but this Windows's logon screen does not read them
  kExitStoppedByError = 16,      // the command stopped on an error of the program's own (memory ran out)
};

// What the code means, one short German line (the /? box and the record).
const char* ExitCodeMeaning(int code);

// How an outcome weighs, as the box's icon and the event's level show it:
// done (or an answer of /status), refused with nothing changed, or failed.
enum class ExitCodeKind { Done, Refused, Failed };
ExitCodeKind KindOfExitCode(int code);
