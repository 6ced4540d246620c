/*
 * Finds a JPEG that stays within a byte limit, preferring pixels over quality. FitJpeg starts at
 * the size that fits the screen and lets QualitySearch look for the best quality there; only when
 * even the lowest is too large does it go one size down. An empty result from the encoder counts
 * as a failure and ends the whole search.
 */
#include "JpegFitting.h"

#include <algorithm>
#include <cmath>

namespace {

// At least 1, so a very thin image keeps both sides: 1 pixel times 0.48 would round to 0.
UINT Scale(UINT length, double factor) {
  return std::max<UINT>(1, static_cast<UINT>(std::lround(static_cast<double>(length) * factor)));
}

fw::ImageSize ScaleBoth(fw::ImageSize original, double factor) {
  return {Scale(original.width, factor), Scale(original.height, factor)};
}

// One size: tries the highest quality, then the lowest, then halves the
// range between them (the bytes grow with the quality).
class QualitySearch {
 public:
  // Holds the encoder by reference, so it must outlive the search.
  QualitySearch(const JpegEncoder& encode, size_t limit, fw::ImageSize size)
      : m_encode(encode), m_limit(limit), m_size(size) {}

  // The fitting result, or fits false; failed tells an encoder failure.
  JpegFit Run() {
    JpegFit fit;
    fit.size = m_size;
    if (Fits(kHighestJpegQuality, fit)) return fit;
    if (fit.encoderFailed || !Fits(kLowestJpegQuality, fit)) return fit;
    // `fitting` is a quality that fits, with its bytes in `best`, and `tooLarge` one that does
    // not; the loop ends when they are neighbours. Between 60 and 90 it would try 75, and 82 next
    // if that fits.
    int fitting = kLowestJpegQuality, tooLarge = kHighestJpegQuality;
    JpegFit best = fit;
    while (tooLarge - fitting > 1) {
      const int middle = (fitting + tooLarge) / 2;
      JpegFit trial;
      trial.size = m_size;
      if (Fits(middle, trial)) {
        fitting = middle;
        best = std::move(trial);
      } else if (trial.encoderFailed) {
        // Gives up `best` as well, so the caller sees the failure.
        return trial;
      } else {
        tooLarge = middle;
      }
    }
    return best;
  }

 private:
  bool Fits(int quality, JpegFit& fit) {
    std::string bytes = m_encode(m_size, quality);
    fit.encoderFailed = bytes.empty();
    fit.fits = !bytes.empty() && bytes.size() <= m_limit;
    if (fit.fits) {
      fit.quality = quality;
      fit.bytes = std::move(bytes);
    }
    return fit.fits;
  }

  const JpegEncoder& m_encode;
  size_t m_limit;
  fw::ImageSize m_size;
};

}  // namespace

// Never enlarges. The smaller ratio decides: 4000x3000 on 1920x1080 gives 0.48 and 0.36, hence
// 1440x1080. The final min keeps rounding from passing the screen's edge.
fw::ImageSize SizeForScreen(fw::ImageSize original, fw::ImageSize screen) {
  if (original.width <= screen.width && original.height <= screen.height) return original;
  const double factor = std::min(static_cast<double>(screen.width) / original.width,
                                 static_cast<double>(screen.height) / original.height);
  const fw::ImageSize scaled = ScaleBoth(original, factor);
  return {std::min(scaled.width, screen.width), std::min(scaled.height, screen.height)};
}

JpegFit FitJpeg(fw::ImageSize original, fw::ImageSize screen, const JpegEncoder& encode, size_t limit) {
  JpegFit fit;
  if (original.width == 0 || original.height == 0 || screen.width == 0 || screen.height == 0) return fit;
  const fw::ImageSize start = SizeForScreen(original, screen);
  // Every step is scaled from the original, so rounding does not add up.
  const double startFactor = static_cast<double>(start.width) / original.width;
  fw::ImageSize size = start;
  for (int step = 0;; ++step) {
    fit = QualitySearch(encode, limit, size).Run();
    if (fit.fits || fit.encoderFailed) return fit;
    const fw::ImageSize next = ScaleBoth(original, startFactor * std::pow(kSizeStep, step + 1));
    // An unchanged size would be tried again with the same outcome, so it ends the search just as
    // too small a longer side does.
    if (std::max(next.width, next.height) < kSmallestLongerSide || next == size) return JpegFit{};
    size = next;
  }
}
