#include "ShapeImages.h"

#include "ExifOrientation.h"
#include "JpegFitting.h"

#include <fw/Worker.h>

#include <algorithm>
#include <cmath>

namespace {

// Shapes closer than this to a name's count as the name's shape: the logon
// screen scales the file to the screen, and 1 % of stretch does not show.
constexpr double kSameShape = 0.01;

bool HasShape(fw::ImageSize size, const ShapeName& name) {
  const double ratio = (static_cast<double>(size.width) / size.height) / (static_cast<double>(name.width) / name.height);
  return std::fabs(ratio - 1.0) <= kSameShape;
}

// The largest region of the name's shape in the middle of the image (what
// the desktop's "Fill" shows).
fw::ImageRegion CentredRegion(fw::ImageSize image, const ShapeName& name) {
  fw::ImageRegion region;
  // Wider than the name: the full height, the sides cut; else the full width.
  if (static_cast<ULONGLONG>(image.width) * name.height >= static_cast<ULONGLONG>(image.height) * name.width) {
    region.height = image.height;
    region.width = static_cast<UINT>(std::lround(static_cast<double>(image.height) * name.width / name.height));
  } else {
    region.width = image.width;
    region.height = static_cast<UINT>(std::lround(static_cast<double>(image.width) * name.height / name.width));
  }
  region.width = std::max<UINT>(1, std::min(region.width, image.width));
  region.height = std::max<UINT>(1, std::min(region.height, image.height));
  region.left = (image.width - region.width) / 2;
  region.top = (image.height - region.height) / 2;
  return region;
}

// The region scaled down to the name's size; a smaller region keeps its own
// (never scaled up).
fw::ImageSize SizeFor(const fw::ImageRegion& region, const ShapeName& name) {
  return {std::min(region.width, name.width), std::min(region.height, name.height)};
}

// One name's work: its own bytes, or a region to encode.
struct Plan {
  bool ownBytes = false;
  fw::ImageRegion region;
  fw::ImageSize size;
};

double DetailOf(const Plan& plan) {
  return std::max(static_cast<double>(plan.size.width) / plan.region.width,
                  static_cast<double>(plan.size.height) / plan.region.height);
}

}  // namespace

double ShapeImagesDetail(fw::ImageSize stored, int orientation) {
  if (stored.width == 0 || stored.height == 0) return 1.0;
  const fw::ImageSize upright = fw::UprightSize(stored, orientation);
  double detail = 0.0;
  for (const ShapeName& name : ShapeNames()) {
    Plan plan;
    plan.region = CentredRegion(upright, name);
    plan.size = SizeFor(plan.region, name);
    detail = std::max(detail, DetailOf(plan));
  }
  return std::min(detail, 1.0);
}

const std::vector<ShapeName>& ShapeNames() {
  static const std::vector<ShapeName> names = {
      {"background768x1280.jpg", 768, 1280},   {"background900x1440.jpg", 900, 1440},
      {"background960x1280.jpg", 960, 1280},   {"background1024x1280.jpg", 1024, 1280},
      {"background1280x1024.jpg", 1280, 1024}, {"background1024x768.jpg", 1024, 768},
      {"background1280x960.jpg", 1280, 960},   {"background1600x1200.jpg", 1600, 1200},
      {"background1440x900.jpg", 1440, 900},   {"background1920x1200.jpg", 1920, 1200},
      {"background1280x768.jpg", 1280, 768},   {"background1360x768.jpg", 1360, 768},
  };
  return names;
}

ShapeImagesResult MakeShapeImages(fw::CImage& image, const std::string& chosenBytes, std::vector<ShapeImage>& images,
                                  int givenOrientation) {
  const int orientation = !image.IsJpeg() ? 0 : givenOrientation >= 0 ? givenOrientation : ExifOrientation(chosenBytes);
  const bool turned = orientation > 1;
  const fw::ImageSize upright = fw::UprightSize(image.Size(), orientation);
  // The logon screen shows a JPEG's pixels as stored: the chosen bytes serve
  // only where they need no turning.
  const bool ownBytesServe = image.IsJpeg() && !turned && !chosenBytes.empty() && chosenBytes.size() <= kLogonImageLimit;

  std::vector<Plan> plans;
  double detail = 0.0;  // the largest share of the upright image's pixels any file needs
  for (const ShapeName& name : ShapeNames()) {
    Plan plan;
    plan.ownBytes = ownBytesServe && HasShape(upright, name);
    if (!plan.ownBytes) {
      plan.region = CentredRegion(upright, name);
      plan.size = SizeFor(plan.region, name);
      detail = std::max(detail, DetailOf(plan));
    }
    plans.push_back(plan);
  }
  // Decoded once, at the detail the largest file needs, for all of them.
  if (detail > 0.0 && !image.PrepareUpright(orientation, std::min(detail, 1.0))) {
    return ShapeImagesResult::EncodeFailed;
  }

  // The files are made side by side where the machine has the processors;
  // the first failure by name order is the one told. A file not seen made
  // (its work cut short) counts as an encoder failure.
  std::vector<ShapeImage> made(plans.size());
  std::vector<ShapeImagesResult> results(plans.size(), ShapeImagesResult::EncodeFailed);
  fw::RunEach(plans.size(), [&](size_t n) {
    const Plan& plan = plans[n];
    ShapeImage& shape = made[n];
    shape.fileName = ShapeNames()[n].fileName;
    if (plan.ownBytes) {
      shape.bytes = chosenBytes;
      shape.size = image.Size();
      results[n] = ShapeImagesResult::Made;
      return true;
    }
    const fw::ImageRegion region = plan.region;
    JpegFit fit = FitJpeg(plan.size, plan.size, [&image, region](fw::ImageSize size, int quality) {
      return image.EncodeRegionJpeg(region, size, quality);
    });
    if (fit.encoderFailed || !fit.fits) {
      results[n] = fit.encoderFailed ? ShapeImagesResult::EncodeFailed : ShapeImagesResult::NothingFits;
      return false;
    }
    shape.bytes = std::move(fit.bytes);
    shape.size = fit.size;
    shape.quality = fit.quality;
    results[n] = ShapeImagesResult::Made;
    return true;
  });
  for (ShapeImagesResult result : results) {
    if (result != ShapeImagesResult::Made) return result;
  }
  images = std::move(made);
  return ShapeImagesResult::Made;
}
