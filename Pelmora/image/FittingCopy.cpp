/*
 * Ties the search in JpegFitting to the primary screen and the decoded image's encoder, and keeps
 * the winning bytes with their size and quality.
 */
#include "FittingCopy.h"

#include "JpegFitting.h"

#include <algorithm>

namespace {

fw::ImageSize PrimaryScreen() {
  return {static_cast<UINT>(::GetSystemMetrics(SM_CXSCREEN)), static_cast<UINT>(::GetSystemMetrics(SM_CYSCREEN))};
}

}  // namespace

// Takes the larger of the two ratios, which rounding can set slightly apart, so neither side gets
// too little detail.
double FittingCopyDetail(fw::ImageSize original) {
  if (original.width == 0 || original.height == 0) return 1.0;
  const fw::ImageSize start = SizeForScreen(original, PrimaryScreen());
  return std::min(1.0, std::max(static_cast<double>(start.width) / original.width,
                                static_cast<double>(start.height) / original.height));
}

FittingCopyResult CFittingCopy::Make(fw::CImage& image) {
  // First, so that a failed Make leaves no earlier copy behind.
  Remove();
  JpegFit fit = FitJpeg(image.Size(), PrimaryScreen(),
                        [&image](fw::ImageSize size, int quality) { return image.EncodeJpeg(size, quality); });
  // Asked before `fits`, which is false after an encoder failure too.
  if (fit.encoderFailed) return FittingCopyResult::EncodeFailed;
  if (!fit.fits) return FittingCopyResult::NothingFits;
  m_content = std::move(fit.bytes);
  m_size = fit.size;
  m_quality = fit.quality;
  return FittingCopyResult::Made;
}

void CFittingCopy::Remove() {
  m_content.clear();
  m_size = {};
  m_quality = 0;
}
