// What the logon screen of this machine will show at the next logon, told
// from the facts /status reads. Windows 7's logon screen, with the switch
// (or the policy beside it) on, takes the primary screen's width and height,
// looks their ratio up in its table of shape files and loads that file from
// the backgrounds folder; without one it stretches backgroundDefault.jpg.
// A file it cannot load (too large, no JPEG) gives Windows' own image.
#pragma once

#include "StatusFacts.h"

#include <fw/String.h>
#include <fw/WindowsVersion.h>

namespace logon {

// Only the Windows 7 family (6.1: Windows 7, Server 2008 R2, Embedded 7)
// has a logon screen that reads the backgrounds folder.
bool ReadsBackgroundsFolder(const fw::WindowsVersion& version);

// The shape file the logon screen looks for on a screen of this size: of
// the names of the screen's ratio, the one of its size, else the largest
// smaller one, else the smallest. nullptr for a ratio no name has (3:2,
// 16:10's neighbours at 1024x600).
LPCSTR ShapeNameForScreen(fw::ImageSize screen);

// Why the logon screen will not show the image Pelmora put in place.
enum class NotShownBecause {
  None,             // it shows the image in the backgrounds folder
  OtherWindows,     // this Windows's logon screen does not read the folder
  SwitchOff,        // OEMBackground 0 or missing, and no policy 1 beside it
  NoImage,          // neither the screen's shape file nor backgroundDefault.jpg is there
  TooLarge,         // the file it takes is larger than the logon screen loads
  NotReadable,      // the file it takes is there, but its content cannot be read now (held, denied)
  NotAJpeg,         // the file it takes is no whole JPEG
  ForeignShapeFile  // the screen's shape file is there, but not one Pelmora wrote
};

// The one decision that /status's line, its exit code and the dialog's
// word on a switch left unset all tell.
struct LogonScreenImage {
  // The file's name in the backgrounds folder that the logon screen takes
  // and shows; empty: Windows' own image. With NotReadable it names the
  // file taken, which may or may not load.
  CString file;
  NotShownBecause why = NotShownBecause::None;
  // The file the logon screen would take is there (the screen's shape file,
  // else backgroundDefault.jpg), whether it is shown or not.
  bool imageInPlace = false;
};

// As Windows 7's logon screen will choose, whatever Windows runs.
LogonScreenImage ShownByWindows7(const StatusFacts& facts);
// On this Windows: Windows' own image where the logon screen does not read
// the backgrounds folder, else as Windows 7's.
LogonScreenImage ShownAtNextLogon(const StatusFacts& facts);

}  // namespace logon
