// Decoded pixels in memory, 24 bits each (blue, green, red), and the two
// things done to them on both faces alike: turned upright, and a region
// scaled down by averaging.
#pragma once

#include <fw/Imaging.h>

#include <vector>

namespace fw {

struct Pixels {
  UINT width = 0;
  UINT height = 0;
  UINT stride = 0;          // bytes per row, at least width * 3
  std::vector<BYTE> bytes;  // height rows of stride bytes, top row first

  bool Empty() const { return width == 0 || height == 0; }
  const BYTE* At(UINT x, UINT y) const { return &bytes[static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 3]; }
};

// Rows padded to four bytes, as the imaging component hands them out.
Pixels MakePixels(UINT width, UINT height);

// The stored pixels as the EXIF orientation (1 to 8) says they are shown;
// any other value gives them as they are.
Pixels TurnUpright(const Pixels& stored, int orientation);

// The part of `from` between `left`, `top` and `left + width`, `top +
// height` (in its pixels, fractions allowed), scaled to `size` by averaging
// every source pixel the target pixel covers, by its share (an area filter).
// `size` no larger than the part; empty when the part does not lie within
// `from` or a size is zero.
Pixels ScaleArea(const Pixels& from, double left, double top, double width, double height, ImageSize size);
// The same into `to`, whose storage is used again where it is large enough:
// false, with nothing of use in `to`, where ScaleArea gives an empty result.
bool ScaleAreaInto(const Pixels& from, double left, double top, double width, double height, ImageSize size,
                   Pixels& to);

// Halved (each pixel the mean of a 2 x 2 block; an odd last row or column
// left out) as often as the result stays at least `least` on both sides;
// `from` as it is when once is too many.
Pixels HalveWhileLarger(const Pixels& from, ImageSize least);
// How often HalveWhileLarger halves an image of `size`.
int HalvingsWhileLarger(ImageSize size, ImageSize least);
// One of its halvings, into `to`, whose storage is used again where it is
// large enough. Rows are halved in pairs, each on its own: the rows of an
// image halved in strips of an even height are the rows of it halved whole.
void HalveInto(const Pixels& from, Pixels& to);
// `times` of those halvings, into the two buffers of `work` in turn (their
// storage used again): the one that holds the result, null when `times` is 0.
Pixels* HalveTimes(const Pixels& from, int times, Pixels (&work)[2]);

}  // namespace fw
