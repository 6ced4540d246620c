// A stand-in until the cropping face is in: each name gets the whole image,
// scaled to the name's shape within its size and the image's own, and
// brought within the limit by the fitting search. The real one crops.
#include "ShapeImages.h"

#include "JpegFitting.h"

#include <algorithm>
#include <cmath>

namespace {

bool HasNamesShape(fw::ImageSize size, const ShapeName& name) {
  const double have = static_cast<double>(size.width) * name.height;
  const double want = static_cast<double>(size.height) * name.width;
  return std::fabs(have - want) <= want * 0.01;
}

fw::ImageSize TargetFor(fw::ImageSize image, const ShapeName& name) {
  const double factor = std::min({1.0, static_cast<double>(image.width) / name.width,
                                  static_cast<double>(image.height) / name.height});
  return {std::max<UINT>(1, static_cast<UINT>(std::lround(name.width * factor))),
          std::max<UINT>(1, static_cast<UINT>(std::lround(name.height * factor)))};
}

bool IsJpegWithinLimit(const std::string& bytes) {
  return bytes.size() <= kLogonImageLimit && bytes.compare(0, 3, "\xFF\xD8\xFF") == 0;
}

}  // namespace

const std::vector<ShapeName>& ShapeNames() {
  static const std::vector<ShapeName> names{
      {"background768x1280.jpg", 768, 1280},   {"background900x1440.jpg", 900, 1440},
      {"background960x1280.jpg", 960, 1280},   {"background1024x1280.jpg", 1024, 1280},
      {"background1280x1024.jpg", 1280, 1024}, {"background1024x768.jpg", 1024, 768},
      {"background1280x960.jpg", 1280, 960},   {"background1600x1200.jpg", 1600, 1200},
      {"background1440x900.jpg", 1440, 900},   {"background1920x1200.jpg", 1920, 1200},
      {"background1280x768.jpg", 1280, 768},   {"background1360x768.jpg", 1360, 768},
  };
  return names;
}

ShapeImagesResult MakeShapeImages(fw::CImage& image, const std::string& chosenBytes, std::vector<ShapeImage>& images) {
  std::vector<ShapeImage> made;
  const fw::ImageSize size = image.Size();
  for (const ShapeName& name : ShapeNames()) {
    ShapeImage shape;
    shape.fileName = name.fileName;
    if (HasNamesShape(size, name) && IsJpegWithinLimit(chosenBytes)) {
      shape.bytes = chosenBytes;
      shape.size = size;
      made.push_back(std::move(shape));
      continue;
    }
    const fw::ImageSize target = TargetFor(size, name);
    JpegFit fit = FitJpeg(target, target, [&image](fw::ImageSize at, int quality) {
      return image.EncodeJpeg(at, quality);
    });
    if (fit.encoderFailed) return ShapeImagesResult::EncodeFailed;
    if (!fit.fits) return ShapeImagesResult::NothingFits;
    shape.bytes = std::move(fit.bytes);
    shape.size = fit.size;
    shape.quality = fit.quality;
    made.push_back(std::move(shape));
  }
  images = std::move(made);
  return ShapeImagesResult::Made;
}
