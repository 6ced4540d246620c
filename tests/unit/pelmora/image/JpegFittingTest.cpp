// The fitting search against an encoder whose output grows with the pixels
// and the quality, as a JPEG encoder's does.
#include "image/JpegFitting.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr size_t kLimit = 249856;

struct Encode {
  UINT width, height;
  int quality;
};

// Gives width * height * quality / divisor bytes and records every call.
class ModelEncoder {
 public:
  explicit ModelEncoder(ULONGLONG divisor) : m_divisor(divisor) {}
  JpegEncoder Function() {
    return [this](fw::ImageSize size, int quality) {
      m_calls.push_back({size.width, size.height, quality});
      return std::string(static_cast<size_t>(ULONGLONG{size.width} * size.height * quality / m_divisor), 'j');
    };
  }
  const std::vector<Encode>& Calls() const { return m_calls; }

 private:
  ULONGLONG m_divisor;
  std::vector<Encode> m_calls;
};

struct Case {
  const char* name;
  fw::ImageSize original;
  fw::ImageSize screen;
  ULONGLONG divisor;
  fw::ImageSize expectedSize;
  int expectedQuality;
};

void PrintTo(const Case& row, std::ostream* os) { *os << row.name; }

const Case kCases[] = {
    // Smaller than the screen: kept as it is, never scaled up.
    {"SmallImageKeptAtItsSize", {800, 600}, {1366, 768}, 400, {800, 600}, 95},
    // Larger: down to the screen's height (the narrower fit), at the highest quality.
    {"LargeImageDownToTheScreen", {4000, 3000}, {1366, 768}, 400, {1024, 768}, 95},
    // 1024 x 768 at q: 786432 * q / 250 bytes; q79 gives 248,512, q80 251,658.
    {"QualityLoweredFirst", {4000, 3000}, {1366, 768}, 250, {1024, 768}, 79},
    // Even q60 is too large down to 746 x 560 (250,656 bytes); at 672 x 504,
    // q73 gives 247,242 and q74 250,629.
    {"ThenTheSize", {4000, 3000}, {1366, 768}, 100, {672, 504}, 73},
    // Upright on a wide screen: the height decides.
    {"UprightImage", {3000, 4000}, {1366, 768}, 400, {576, 768}, 95},
    // q94 gives 247,368 bytes, q95 250,000.
    {"JustBelowTheLimit", {1000, 1000}, {1366, 1000}, 380, {1000, 1000}, 94},
    // 976 x 256 at q95 gives exactly 249,856 bytes: that fits.
    {"ExactlyTheLimit", {976, 256}, {1366, 768}, 95, {976, 256}, 95},
};

class JpegFittingTest : public ::testing::TestWithParam<Case> {};

TEST_P(JpegFittingTest, LargestQualityAndSizeThatFit) {
  const Case& c = GetParam();
  ModelEncoder encoder(c.divisor);

  const JpegFit fit = FitJpeg(c.original, c.screen, encoder.Function(), kLimit);

  ASSERT_TRUE(fit.fits);
  EXPECT_FALSE(fit.encoderFailed);
  EXPECT_EQ(fit.size.width, c.expectedSize.width);
  EXPECT_EQ(fit.size.height, c.expectedSize.height);
  EXPECT_EQ(fit.quality, c.expectedQuality);
  EXPECT_LE(fit.bytes.size(), kLimit);
  EXPECT_EQ(fit.bytes.size(), ULONGLONG{fit.size.width} * fit.size.height * fit.quality / c.divisor);
  // Every size asked for: within the screen and the original, the original's
  // aspect within a pixel's rounding, and the qualities within 60 to 95.
  for (const Encode& call : encoder.Calls()) {
    EXPECT_LE(call.width, std::min(c.original.width, c.screen.width));
    EXPECT_LE(call.height, std::min(c.original.height, c.screen.height));
    const double widthShare = double(call.width) / c.original.width;
    const double heightShare = double(call.height) / c.original.height;
    EXPECT_LE(std::abs(widthShare - heightShare), 0.5 / c.original.width + 0.5 / c.original.height)
        << call.width << " x " << call.height;
    EXPECT_GE(call.quality, 60);
    EXPECT_LE(call.quality, 95);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, JpegFittingTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// An encoder whose every result is a byte too large; it records its calls.
JpegEncoder AlwaysTooLarge(std::vector<Encode>& calls) {
  return [&calls](fw::ImageSize size, int quality) {
    calls.push_back({size.width, size.height, quality});
    return std::string(kLimit + 1, 'j');
  };
}

TEST(JpegFittingGiveUp, NothingFitsEndsAtTheSmallestSizeWithNothing) {
  std::vector<Encode> calls;
  const JpegFit fit = FitJpeg({4000, 3000}, {1366, 768}, AlwaysTooLarge(calls));

  EXPECT_FALSE(fit.fits);
  EXPECT_FALSE(fit.encoderFailed);
  EXPECT_TRUE(fit.bytes.empty());
  // Each size at the highest, then the lowest quality; down to a longer side
  // of 672, as the next step (605) would be below 640.
  std::vector<std::string> tried;
  for (const Encode& call : calls) {
    tried.push_back(std::to_string(call.width) + "x" + std::to_string(call.height) + "@" + std::to_string(call.quality));
  }
  EXPECT_EQ(tried, (std::vector<std::string>{"1024x768@95", "1024x768@60", "922x691@95", "922x691@60", "829x622@95",
                                             "829x622@60", "746x560@95", "746x560@60", "672x504@95", "672x504@60"}));
}

TEST(JpegFittingGiveUp, SmallImageThatDoesNotFitIsNotShrunk) {
  std::vector<Encode> calls;
  const JpegFit fit = FitJpeg({500, 400}, {1366, 768}, AlwaysTooLarge(calls));
  EXPECT_FALSE(fit.fits);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].width, 500u);
  EXPECT_EQ(calls[1].height, 400u);
}

TEST(JpegFittingGiveUp, EncoderFailureStopsAtOnce) {
  int calls = 0;
  const JpegFit fit = FitJpeg({4000, 3000}, {1366, 768}, [&calls](fw::ImageSize, int) {
    ++calls;
    return std::string();
  });
  EXPECT_FALSE(fit.fits);
  EXPECT_TRUE(fit.encoderFailed);
  EXPECT_EQ(calls, 1);
}

TEST(JpegFittingGiveUp, NoPixelsOrNoScreenTriesNothing) {
  int calls = 0;
  const JpegEncoder count = [&calls](fw::ImageSize, int) {
    ++calls;
    return std::string(1, 'j');
  };
  EXPECT_FALSE(FitJpeg({0, 0}, {1366, 768}, count).fits);
  EXPECT_FALSE(FitJpeg({800, 600}, {0, 0}, count).fits);
  EXPECT_EQ(calls, 0);
}

}  // namespace
