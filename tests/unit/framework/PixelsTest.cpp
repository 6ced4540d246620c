// The pixels of the shape files and fitting copies, on both faces alike:
// turned upright as the EXIF orientation says, and a region scaled down by
// averaging only the pixels inside it.
#include <fw/Pixels.h>

#include <gtest/gtest.h>

#include <algorithm>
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
