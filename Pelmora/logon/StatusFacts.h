// What /status reports beyond its exit code: the active image's file, the
// switch and the policy beside it, and the shape files next to the image.
#pragma once

#include <fw/FileFacts.h>
#include <fw/WinApi.h>

#include <optional>

namespace logon {

struct StatusFacts {
  std::optional<fw::FileFacts> activeImage;  // none: backgroundDefault.jpg is not there
  std::optional<DWORD> switchValue;          // OEMBackground in the native view
  std::optional<DWORD> policyValue;          // UseOEMBackground, likewise
  int shapeFiles = 0;  // background<W>x<H>.jpg files in the backgrounds folder
};

StatusFacts ReadStatusFacts(bool is32BitWindows);

// True for a name of the form background<W>x<H>.jpg (W, H: digits, any case).
bool IsShapeFileName(LPCSTR name);

}  // namespace logon
