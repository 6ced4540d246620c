// The pixels of the shape files and fitting copies, on both faces alike:
// turned upright as the EXIF orientation says, and a region scaled down by
// averaging only the pixels inside it.
#include <fw/Pixels.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// A small image whose every pixel is told apart by its blue value: 10 * row +
// column.
fw::Pixels Numbered(UINT width, UINT height) {
  fw::Pixels pixels = fw::MakePixels(width, height);
  for (UINT y = 0; y < height; ++y) {
    for (UINT x = 0; x < width; ++x) {
      BYTE* pixel = &pixels.bytes[static_cast<size_t>(y) * pixels.stride + x * 3];
      pixel[0] = static_cast<BYTE>(10 * y + x);
      pixel[1] = 100;
      pixel[2] = 200;
    }
  }
  return pixels;
}

// The blue values row by row, "|" between rows.
std::string Blues(const fw::Pixels& pixels) {
  std::string text;
  for (UINT y = 0; y < pixels.height; ++y) {
    if (y > 0) text += "|";
    for (UINT x = 0; x < pixels.width; ++x) text += (x > 0 ? " " : "") + std::to_string(pixels.At(x, y)[0]);
  }
  return text;
}

struct TurnCase {
  int orientation;
  const char* upright;  // the stored 3 x 2 image (0 1 2 | 10 11 12) as shown
};

// How cameras store a turned picture (EXIF orientation, 1 to 8).
const TurnCase kTurnCases[] = {
    {0, "0 1 2|10 11 12"},     {1, "0 1 2|10 11 12"},      {2, "2 1 0|12 11 10"},
    {3, "12 11 10|2 1 0"},     {4, "10 11 12|0 1 2"},      {5, "0 10|1 11|2 12"},
    {6, "10 0|11 1|12 2"},     {7, "12 2|11 1|10 0"},      {8, "2 12|1 11|0 10"},
    {9, "0 1 2|10 11 12"},
};

TEST(PixelsTest, TurnUprightShowsEachOrientationAsTheCameraMeantIt) {
  for (const TurnCase& turn : kTurnCases) {
    const fw::Pixels upright = fw::TurnUpright(Numbered(3, 2), turn.orientation);
    EXPECT_EQ(Blues(upright), turn.upright) << "orientation " << turn.orientation;
    EXPECT_EQ(upright.At(upright.width - 1, upright.height - 1)[2], 200) << "orientation " << turn.orientation;
  }
}

struct ScaleCase {
  const char* name;
  double left, top, width, height;
  fw::ImageSize size;
  const char* blues;  // empty: refused
};

// From a 4 x 4 image (blue 10 * row + column).
const ScaleCase kScaleCases[] = {
    {"WholeAtItsOwnSize", 0, 0, 4, 4, {4, 4}, "0 1 2 3|10 11 12 13|20 21 22 23|30 31 32 33"},
    // Each target pixel the mean of its 2 x 2 block: (0 + 1 + 10 + 11) / 4
    // = 5.5, rounded.
    {"HalfAveragesBlocks", 0, 0, 4, 4, {2, 2}, "6 8|26 28"},
    {"CentredRegionOnly", 1, 1, 2, 2, {1, 1}, "17"},
    {"RegionAtItsOwnSize", 1, 0, 2, 3, {2, 3}, "1 2|11 12|21 22"},
    // 1.5 source columns per target column: (0 + 1 / 2) / 1.5 and (1 / 2 + 2)
    // / 1.5.
    {"FractionalSteps", 0, 0, 3, 1, {2, 1}, "0 2"},
    {"OneRowOfTheWholeWidth", 0, 2, 4, 1, {1, 1}, "22"},
    {"LargerThanTheRegionRefused", 0, 0, 2, 2, {3, 2}, ""},
    {"OutsideTheImageRefused", 2, 2, 3, 3, {1, 1}, ""},
    {"NoSizeRefused", 0, 0, 4, 4, {0, 4}, ""},
};

TEST(PixelsTest, ScaleAreaAveragesTheRegionsPixelsByTheirShare) {
  for (const ScaleCase& scale : kScaleCases) {
    const fw::Pixels scaled = fw::ScaleArea(Numbered(4, 4), scale.left, scale.top, scale.width, scale.height, scale.size);
    if (std::string(scale.blues).empty()) {
      EXPECT_TRUE(scaled.Empty()) << scale.name;
      continue;
    }
    ASSERT_EQ(scaled.width, scale.size.width) << scale.name;
    ASSERT_EQ(scaled.height, scale.size.height) << scale.name;
    EXPECT_EQ(Blues(scaled), scale.blues) << scale.name;
    // A flat channel stays flat: nothing from outside the image comes in.
    for (UINT y = 0; y < scaled.height; ++y) {
      for (UINT x = 0; x < scaled.width; ++x) {
        EXPECT_EQ(scaled.At(x, y)[1], 100) << scale.name;
        EXPECT_EQ(scaled.At(x, y)[2], 200) << scale.name;
      }
    }
  }
}

struct HalveCase {
  UINT width, height;
  fw::ImageSize least;
  const char* blues;
};

const HalveCase kHalveCases[] = {
    // (0 + 1 + 10 + 11) / 4 rounded, and so on.
    {4, 4, {2, 2}, "6 8|26 28"},
    {4, 4, {1, 1}, "17"},
    {5, 4, {2, 2}, "6 8|26 28"},  // the odd last column left out
    {4, 4, {3, 2}, "0 1 2 3|10 11 12 13|20 21 22 23|30 31 32 33"},
};

TEST(PixelsTest, HalveWhileLargerKeepsAtLeastTheDetailAsked) {
  for (const HalveCase& halve : kHalveCases) {
    const fw::Pixels halved = fw::HalveWhileLarger(Numbered(halve.width, halve.height), halve.least);
    EXPECT_EQ(Blues(halved), halve.blues) << halve.width << "x" << halve.height << " to " << halve.least.width;
  }
}

// The decode halves strip by strip as rows come: strips of 2^n rows (the
// last one shorter, odd or too short for a row) give the rows the whole
// image gives, and storage used before (other sizes, other values) leaves
// nothing of its own in the result, padding included.
TEST(PixelsTest, HalvedInStripsIsHalvedWhole) {
  const fw::Pixels image = Numbered(9, 23);  // odd both ways
  for (int times : {1, 2, 3}) {
    SCOPED_TRACE(times);
    const UINT block = 1u << times;
    const fw::Pixels whole = fw::HalveWhileLarger(image, {9u >> times, 23u >> times});
    ASSERT_EQ(whole.height, 23u >> times);
    fw::Pixels joined = fw::MakePixels(whole.width, whole.height);
    fw::Pixels halved[2];
    halved[0] = fw::MakePixels(40, 40);
    std::fill(halved[0].bytes.begin(), halved[0].bytes.end(), BYTE{0xEE});
    for (UINT top = 0; top + block <= image.height; top += 2 * block) {
      const UINT rows = std::min(2 * block, image.height - top);
      fw::Pixels strip = fw::MakePixels(image.width, rows);
      for (UINT y = 0; y < rows; ++y) {
        std::copy(image.At(0, top + y), image.At(0, top + y) + image.stride, &strip.bytes[y * strip.stride]);
      }
      const fw::Pixels* from = &strip;
      for (int i = 0; i < times; ++i) {
        fw::HalveInto(*from, halved[i % 2]);
        from = &halved[i % 2];
      }
      for (UINT y = 0; y < from->height; ++y) {
        std::copy(from->At(0, y), from->At(0, y) + from->stride, &joined.bytes[((top >> times) + y) * joined.stride]);
      }
    }
    EXPECT_EQ(Blues(joined), Blues(whole));
    EXPECT_EQ(joined.bytes, whole.bytes);
  }
}

TEST(PixelsTest, ScaleAreaIntoUsedStorageGivesTheSamePixels) {
  const fw::Pixels image = Numbered(7, 5);
  fw::Pixels used = fw::MakePixels(30, 30);
  std::fill(used.bytes.begin(), used.bytes.end(), BYTE{0xEE});
  for (const ScaleCase& scale : kScaleCases) {
    const fw::Pixels fresh = fw::ScaleArea(image, scale.left, scale.top, scale.width, scale.height, scale.size);
    const bool scaled = fw::ScaleAreaInto(image, scale.left, scale.top, scale.width, scale.height, scale.size, used);
    EXPECT_EQ(scaled, !fresh.Empty()) << scale.name;
    if (!scaled) continue;
    EXPECT_EQ(used.width, fresh.width) << scale.name;
    EXPECT_EQ(used.stride, fresh.stride) << scale.name;
    EXPECT_EQ(used.bytes, fresh.bytes) << scale.name;  // padding zero as in fresh storage
  }
}

}  // namespace

namespace {

// The photo-sized scalings of the shape files and fitting copies: the part
// of the kept decode (in its pixels) and the size it is scaled to.
struct PhotoScale {
  const char* name;
  double left, top, width, height;  // the part, in the kept decode
  UINT keptWidth, keptHeight;       // the decode's size (the photo halved as often as the detail allows)
  fw::ImageSize size;
};

// A 4000x3000 photo is kept at 2000x1500 (its 1920x1200 file needs 48 % of
// its detail), a 3264x2448 one whole (59 %); each shape takes the largest
// centred part of its own proportions. A fitting copy for a 1366x768 screen
// starts at 1024x768 and shrinks by 0.9 a step.
const PhotoScale kPhotoScales[] = {
    {"12MP_768x1280", 550, 0, 900, 1500, 2000, 1500, {768, 1280}},
    {"12MP_900x1440", 531, 0, 937.5, 1500, 2000, 1500, {900, 1440}},
    {"12MP_960x1280", 437.5, 0, 1125, 1500, 2000, 1500, {960, 1280}},
    {"12MP_1024x1280", 400, 0, 1200, 1500, 2000, 1500, {1024, 1280}},
    {"12MP_1280x1024", 62.5, 0, 1875, 1500, 2000, 1500, {1280, 1024}},
    {"12MP_1024x768", 0, 0, 2000, 1500, 2000, 1500, {1024, 768}},
    {"12MP_1280x960", 0, 0, 2000, 1500, 2000, 1500, {1280, 960}},
    {"12MP_1600x1200", 0, 0, 2000, 1500, 2000, 1500, {1600, 1200}},
    {"12MP_1440x900", 0, 125, 2000, 1250, 2000, 1500, {1440, 900}},
    {"12MP_1920x1200", 0, 125, 2000, 1250, 2000, 1500, {1920, 1200}},
    {"12MP_1280x768", 0, 150, 2000, 1200, 2000, 1500, {1280, 768}},
    {"12MP_1360x768", 0, 185, 2000, 1129.5, 2000, 1500, {1360, 768}},
    {"8MP_768x1280", 897, 0, 1469, 2448, 3264, 2448, {768, 1280}},
    {"8MP_900x1440", 867, 0, 1530, 2448, 3264, 2448, {900, 1440}},
    {"8MP_960x1280", 714, 0, 1836, 2448, 3264, 2448, {960, 1280}},
    {"8MP_1024x1280", 653, 0, 1958, 2448, 3264, 2448, {1024, 1280}},
    {"8MP_1280x1024", 102, 0, 3060, 2448, 3264, 2448, {1280, 1024}},
    {"8MP_1024x768", 0, 0, 3264, 2448, 3264, 2448, {1024, 768}},
    {"8MP_1280x960", 0, 0, 3264, 2448, 3264, 2448, {1280, 960}},
    {"8MP_1600x1200", 0, 0, 3264, 2448, 3264, 2448, {1600, 1200}},
    {"8MP_1440x900", 0, 204, 3264, 2040, 3264, 2448, {1440, 900}},
    {"8MP_1920x1200", 0, 204, 3264, 2040, 3264, 2448, {1920, 1200}},
    {"8MP_1280x768", 0, 245, 3264, 1958, 3264, 2448, {1280, 768}},
    {"8MP_1360x768", 0, 302, 3264, 1843, 3264, 2448, {1360, 768}},
    {"8MP_FittingCopyFourStepsDown", 0, 0, 1632, 1224, 1632, 1224, {672, 504}},
};

// Noise: neighbours differ by up to 255 levels, so that a pixel counted
// with the wrong weight, or one too few, shows.
BYTE Noise(UINT x, UINT y, int channel) {
  std::uint32_t h = x * 0x9E3779B1u ^ (y + 0x632BE5ABu) * 0x85EBCA77u ^ static_cast<std::uint32_t>(channel) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return static_cast<BYTE>(h >> 8);
}

// What one axis of a window takes from the kept decode: the source pixels
// from `base` on (`length` of them), and the window's part in them.
struct AxisWindow {
  UINT base = 0, length = 0;
  double from = 0, span = 0;
};

// Cells [first, first + cells) of the part [left, left + width) scaled to
// `size` cells, out of a decode `kept` long: a window at the decode's end
// keeps its end, so that cells there see the edge as the whole image does.
AxisWindow WindowOf(double left, double width, UINT size, UINT kept, UINT first, UINT cells) {
  const double step = width / size;
  const double start = left + first * step, end = start + cells * step;
  AxisWindow window;
  window.base = static_cast<UINT>(std::floor(start)) - (start >= 1.0 ? 1 : 0);
  const UINT last = std::min<UINT>(kept, static_cast<UINT>(std::ceil(end)) + 1);
  window.length = last - window.base;
  window.from = start - window.base;
  window.span = cells * step;
  return window;
}

// The area average in doubles: each source pixel by the share of the
// target pixel it covers.
double AreaAverage(const fw::Pixels& source, double left, double top, double stepX, double stepY, UINT x, UINT y,
                   int channel) {
  const double x0 = left + x * stepX, x1 = x0 + stepX, y0 = top + y * stepY, y1 = y0 + stepY;
  double sum = 0.0;
  for (UINT sy = static_cast<UINT>(std::floor(y0)); sy < y1 && sy < source.height; ++sy) {
    const double dy = std::min<double>(y1, sy + 1) - std::max<double>(y0, sy);
    for (UINT sx = static_cast<UINT>(std::floor(x0)); sx < x1 && sx < source.width; ++sx) {
      const double dx = std::min<double>(x1, sx + 1) - std::max<double>(x0, sx);
      if (dx > 0 && dy > 0) sum += dx * dy * source.At(sx, sy)[channel];
    }
  }
  return sum / (stepX * stepY);
}

// The factors the program really scales a photo by (two to five source
// pixels and rows a target pixel, at fractional offsets), in windows at
// the part's start, middle and end: every target pixel within one level of
// the area average.
TEST(PixelsTest, ScaleAreaMatchesTheAreaAverageAtPhotoFactors) {
  constexpr UINT kCells = 12;
  for (const PhotoScale& scale : kPhotoScales) {
    const UINT middleX = scale.size.width / 2, middleY = scale.size.height / 2;
    const UINT endX = scale.size.width - kCells, endY = scale.size.height - kCells;
    const std::pair<UINT, UINT> corners[] = {{0, 0}, {middleX, middleY}, {endX, endY}, {0, endY}, {endX, 0}};
    for (const auto& corner : corners) {
      SCOPED_TRACE(std::string(scale.name) + " at cell " + std::to_string(corner.first) + "," +
                   std::to_string(corner.second));
      const AxisWindow wx = WindowOf(scale.left, scale.width, scale.size.width, scale.keptWidth, corner.first, kCells);
      const AxisWindow wy = WindowOf(scale.top, scale.height, scale.size.height, scale.keptHeight, corner.second, kCells);
      fw::Pixels source = fw::MakePixels(wx.length, wy.length);
      for (UINT y = 0; y < source.height; ++y) {
        for (UINT x = 0; x < source.width; ++x) {
          for (int c = 0; c < 3; ++c) {
            source.bytes[static_cast<size_t>(y) * source.stride + x * 3 + c] = Noise(wx.base + x, wy.base + y, c);
          }
        }
      }
      const fw::Pixels scaled = fw::ScaleArea(source, wx.from, wy.from, wx.span, wy.span, {kCells, kCells});
      ASSERT_EQ(scaled.width, kCells);
      ASSERT_EQ(scaled.height, kCells);
      int off = 0;
      for (UINT y = 0; y < kCells; ++y) {
        for (UINT x = 0; x < kCells; ++x) {
          for (int c = 0; c < 3; ++c) {
            const double expected =
                AreaAverage(source, wx.from, wy.from, wx.span / kCells, wy.span / kCells, x, y, c);
            if (std::fabs(scaled.At(x, y)[c] - expected) > 1.0 && off++ < 3) {
              ADD_FAILURE() << "pixel " << x << "," << y << " channel " << c << ": " << int(scaled.At(x, y)[c])
                            << ", the area average is " << expected;
            }
          }
        }
      }
      EXPECT_EQ(off, 0) << "pixels off by more than a level";
    }
  }
}

}  // namespace
