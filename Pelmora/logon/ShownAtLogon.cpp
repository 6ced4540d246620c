/*
 * Decides from facts already gathered which file the Windows 7 logon screen takes, and gives the
 * first reason that keeps the installed image from showing. ShownAtNextLogon takes the answer of
 * ShownByWindows7 and overrides it where the running Windows is not 6.1. Both rest on
 * ShapeNameForScreen, which StatusFacts.cpp also calls, so the file judged there and the name
 * reported here agree.
 */
#include "ShownAtLogon.h"

#include "image/ShapeImages.h"

#include <cmath>

namespace logon {

namespace {

// 16:9 screens (1366x768, 1920x1080) take background1360x768.jpg, whose
// ratio is 0.4 % narrower; the nearest other names lie 4 % and more apart.
constexpr double kSameRatio = 0.01;

bool SameRatio(fw::ImageSize screen, const ShapeName& name) {
  // The caller has ruled out a zero height. 1366x768 against 1360x768 gives 1.7786 / 1.7708 =
  // 1.0044, within the 0.01 allowed.
  const double ratio = (static_cast<double>(screen.width) / screen.height) / (static_cast<double>(name.width) / name.height);
  return std::fabs(ratio - 1.0) <= kSameRatio;
}

bool Fits(const ShapeName& name, fw::ImageSize screen) { return name.width <= screen.width && name.height <= screen.height; }

}  // namespace

bool ReadsBackgroundsFolder(const fw::WindowsVersion& version) { return version.major == 6 && version.minor == 1; }

LPCSTR ShapeNameForScreen(fw::ImageSize screen) {
  if (screen.width == 0 || screen.height == 0) return nullptr;
  const ShapeName* largestFitting = nullptr;
  const ShapeName* smallest = nullptr;
  for (const ShapeName& name : ShapeNames()) {
    if (!SameRatio(screen, name)) continue;
    if (Fits(name, screen) && (largestFitting == nullptr || name.width > largestFitting->width)) largestFitting = &name;
    // Kept as the fallback for a screen smaller than all names of its ratio.
    if (smallest == nullptr || name.width < smallest->width) smallest = &name;
  }
  const ShapeName* chosen = largestFitting != nullptr ? largestFitting : smallest;
  return chosen != nullptr ? chosen->fileName : nullptr;
}

LogonScreenImage ShownByWindows7(const StatusFacts& facts) {
  const bool shapeFile = facts.screenShapeFile.present;
  const StatusFacts::LogonFile& file = shapeFile ? facts.screenShapeFile : facts.defaultImage;
  // The name cannot be null here: ReadStatusFacts judges a shape file only after finding a name
  // for the same screen.
  const CString name = shapeFile ? CString(ShapeNameForScreen(facts.screen)) : CString("backgroundDefault.jpg");
  if (facts.switchValue != DWORD{1} && facts.policyValue != DWORD{1}) return {"", NotShownBecause::SwitchOff, file.present};
  if (!file.present) return {"", NotShownBecause::NoImage, false};
  // Tested before readable, because JudgeLogonFile can find a file too large from its attributes
  // alone and leave readable false.
  if (file.tooLarge) return {"", NotShownBecause::TooLarge, true};
  if (!file.readable) return {name, NotShownBecause::NotReadable, true};
  if (!file.jpeg) return {"", NotShownBecause::NotAJpeg, true};
  const bool foreign = shapeFile && !file.own;
  return {name, foreign ? NotShownBecause::ForeignShapeFile : NotShownBecause::None, true};
}

LogonScreenImage ShownAtNextLogon(const StatusFacts& facts) {
  LogonScreenImage shown = ShownByWindows7(facts);
  if (!ReadsBackgroundsFolder(facts.windows)) {
    shown.file = "";
    shown.why = NotShownBecause::OtherWindows;
  }
  return shown;
}

}  // namespace logon
