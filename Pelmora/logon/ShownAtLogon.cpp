#include "ShownAtLogon.h"

#include "image/ShapeImages.h"

#include <cmath>

namespace logon {

namespace {

// 16:9 screens (1366x768, 1920x1080) take background1360x768.jpg, whose
// ratio is 0.4 % narrower; the nearest other names lie 4 % and more apart.
constexpr double kSameRatio = 0.01;

bool SameRatio(fw::ImageSize screen, const ShapeName& name) {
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
    if (smallest == nullptr || name.width < smallest->width) smallest = &name;
  }
  const ShapeName* chosen = largestFitting != nullptr ? largestFitting : smallest;
  return chosen != nullptr ? chosen->fileName : nullptr;
}

LogonScreenImage ShownAtNextLogon(const StatusFacts& facts) {
  if (!ReadsBackgroundsFolder(facts.windows)) return {"", NotShownBecause::OtherWindows};
  if (facts.switchValue != DWORD{1} && facts.policyValue != DWORD{1}) return {"", NotShownBecause::SwitchOff};
  const bool shapeFile = facts.screenShapeFile.present;
  const StatusFacts::LogonFile& file = shapeFile ? facts.screenShapeFile : facts.defaultImage;
  if (!file.present) return {"", NotShownBecause::NoImage};
  if (file.tooLarge) return {"", NotShownBecause::TooLarge};
  if (!file.jpeg) return {"", NotShownBecause::NotAJpeg};
  if (!shapeFile) return {"backgroundDefault.jpg", NotShownBecause::None};
  const CString name = ShapeNameForScreen(facts.screen);
  return {name, file.own ? NotShownBecause::None : NotShownBecause::ForeignShapeFile};
}

}  // namespace logon
