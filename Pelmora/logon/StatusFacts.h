// What /status reports beyond its exit code: the active image's file, the
// switch and the policy beside it, the shape files next to the image, and
// what the logon screen needs to choose among them (ShownAtLogon.h).
#pragma once

#include <fw/FileFacts.h>
#include <fw/Imaging.h>
#include <fw/WinApi.h>
#include <fw/WindowsVersion.h>

#include <optional>

namespace logon {

struct StatusFacts {
  std::optional<fw::FileFacts> activeImage;  // none: backgroundDefault.jpg is not there
  std::optional<DWORD> switchValue;          // OEMBackground in the native view
  std::optional<DWORD> policyValue;          // UseOEMBackground, likewise
  int shapeFiles = 0;  // background<W>x<H>.jpg files in the backgrounds folder

  fw::WindowsVersion windows;  // as the kernel reports it
  fw::ImageSize screen;        // the primary screen
  // An image file of the backgrounds folder as the logon screen would load it.
  // Presence and size come from the file's attributes, which another
  // program holding the file cannot hide; the rest from its content.
  struct LogonFile {
    bool present = false;
    bool readable = false;  // its content could be read (not held by another program, not denied)
    bool tooLarge = false;  // more than the logon image limit
    bool jpeg = false;      // a whole JPEG by its structure
    bool own = false;       // a shape file Pelmora wrote (name and SHA-256 in its record)
  };
  LogonFile screenShapeFile;  // the shape file for the screen's ratio (ShapeNameForScreen)
  LogonFile defaultImage;     // backgroundDefault.jpg
};

StatusFacts ReadStatusFacts(bool is32BitWindows);

// True for a name of the form background<W>x<H>.jpg (W, H: digits, any case).
bool IsShapeFileName(LPCSTR name);

}  // namespace logon
