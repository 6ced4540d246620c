#include <fw/Pixels.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace fw {

namespace {

// Weights in fixed point: a whole source pixel is kOne.
constexpr int kWeightBits = 14;
constexpr std::uint32_t kOne = 1u << kWeightBits;

// For one axis: each target cell's source pixels and their weights, kept
// flat. Cell i covers [start + i * step, start + (i + 1) * step) of the source.
struct Spans {
  std::vector<UINT> first;             // the cell's first source pixel
  std::vector<UINT> count;             // how many source pixels from there
  std::vector<size_t> at;              // where its weights start in `weights`
  std::vector<std::uint32_t> weights;  // per cell they add up to kOne
  UINT widest = 0;                     // the most source pixels any cell covers
};

Spans SpansOf(double start, double length, UINT cells, UINT limit) {
  Spans spans;
  spans.first.resize(cells);
  spans.count.resize(cells);
  spans.at.resize(cells);
  const double step = length / cells;
  std::vector<double> shares;
  for (UINT i = 0; i < cells; ++i) {
    const double from = start + i * step, to = from + step;
    const UINT first = std::min(static_cast<UINT>(std::floor(from)), limit - 1);
    shares.clear();
    for (UINT p = first; p < to && p < limit; ++p) {
      const double covered = std::min<double>(to, p + 1) - std::max<double>(from, p);
      shares.push_back(covered > 0.0 ? covered / step : 0.0);
    }
    if (shares.empty()) shares.push_back(1.0);
    // Rounded so that they add up to exactly one: the largest takes the rest.
    const size_t at = spans.weights.size();
    std::uint32_t sum = 0;
    size_t largest = 0;
    for (size_t k = 0; k < shares.size(); ++k) {
      spans.weights.push_back(static_cast<std::uint32_t>(std::lround(shares[k] * kOne)));
      sum += spans.weights.back();
      if (shares[k] > shares[largest]) largest = k;
    }
    spans.weights[at + largest] += kOne - sum;
    spans.first[i] = first;
    spans.count[i] = static_cast<UINT>(shares.size());
    spans.at[i] = at;
    spans.widest = std::max(spans.widest, spans.count[i]);
  }
  return spans;
}

// One source row narrowed to the target width, in 1/256 of a level.
void NarrowRow(const BYTE* in, const Spans& columns, UINT width, std::uint16_t* out) {
  for (UINT x = 0; x < width; ++x) {
    const std::uint32_t* weight = &columns.weights[columns.at[x]];
    const BYTE* pixel = in + static_cast<size_t>(columns.first[x]) * 3;
    std::uint32_t b = 0, g = 0, r = 0;
    for (UINT k = columns.count[x]; k > 0; --k, ++weight, pixel += 3) {
      b += *weight * pixel[0];
      g += *weight * pixel[1];
      r += *weight * pixel[2];
    }
    out[x * 3] = static_cast<std::uint16_t>((b + (1u << 5)) >> (kWeightBits - 8));
    out[x * 3 + 1] = static_cast<std::uint16_t>((g + (1u << 5)) >> (kWeightBits - 8));
    out[x * 3 + 2] = static_cast<std::uint16_t>((r + (1u << 5)) >> (kWeightBits - 8));
  }
}

// Sized for width x height; storage it already holds is used again (fresh
// memory costs a page fault per page, more than the scaling itself).
void Resize(Pixels& pixels, UINT width, UINT height) {
  pixels.width = width;
  pixels.height = height;
  pixels.stride = (width * 3 + 3) / 4 * 4;
  pixels.bytes.resize(static_cast<size_t>(pixels.stride) * height);
}

}  // namespace

Pixels MakePixels(UINT width, UINT height) {
  Pixels pixels;
  pixels.width = width;
  pixels.height = height;
  pixels.stride = (width * 3 + 3) / 4 * 4;
  pixels.bytes.assign(static_cast<size_t>(pixels.stride) * height, 0);
  return pixels;
}

Pixels TurnUpright(const Pixels& stored, int orientation) {
  if (orientation < 2 || orientation > 8) return stored;
  const UINT width = stored.width, height = stored.height;
  const bool quarter = TurnsAQuarter(orientation);
  Pixels to = MakePixels(quarter ? height : width, quarter ? width : height);
  for (UINT y = 0; y < to.height; ++y) {
    BYTE* row = &to.bytes[static_cast<size_t>(y) * to.stride];
    for (UINT x = 0; x < to.width; ++x) {
      UINT sx = x, sy = y;  // the stored pixel shown at (x, y)
      switch (orientation) {
        case 2: sx = width - 1 - x; break;
        case 3: sx = width - 1 - x; sy = height - 1 - y; break;
        case 4: sy = height - 1 - y; break;
        case 5: sx = y; sy = x; break;
        case 6: sx = y; sy = height - 1 - x; break;
        case 7: sx = width - 1 - y; sy = height - 1 - x; break;
        case 8: sx = width - 1 - y; sy = x; break;
        default: break;
      }
      const BYTE* pixel = stored.At(sx, sy);
      row[x * 3] = pixel[0];
      row[x * 3 + 1] = pixel[1];
      row[x * 3 + 2] = pixel[2];
    }
  }
  return to;
}

Pixels ScaleArea(const Pixels& from, double left, double top, double width, double height, ImageSize size) {
  Pixels to;
  if (!ScaleAreaInto(from, left, top, width, height, size, to)) return {};
  return to;
}

bool ScaleAreaInto(const Pixels& from, double left, double top, double width, double height, ImageSize size,
                   Pixels& to) {
  if (size.width == 0 || size.height == 0 || !(width > 0.0) || !(height > 0.0) || left < 0.0 || top < 0.0 ||
      left + width > from.width + 1e-6 || top + height > from.height + 1e-6 || size.width > width + 1e-6 ||
      size.height > height + 1e-6) {
    return false;
  }
  width = std::min(width, from.width - left);
  height = std::min(height, from.height - top);
  Resize(to, size.width, size.height);
  const size_t rowValues = static_cast<size_t>(size.width) * 3;
  for (UINT y = 0; y < size.height; ++y) {
    // Padding stays zero, whatever the storage held before.
    std::fill(&to.bytes[y * static_cast<size_t>(to.stride) + rowValues],
              &to.bytes[(y + 1) * static_cast<size_t>(to.stride)], 0);
  }
  if (width == size.width && height == size.height && left == std::floor(left) && top == std::floor(top)) {
    // Cut out at its own size: the pixels as they are.
    for (UINT y = 0; y < size.height; ++y) {
      const BYTE* in = from.At(static_cast<UINT>(left), static_cast<UINT>(top) + y);
      std::copy(in, in + rowValues, &to.bytes[static_cast<size_t>(y) * to.stride]);
    }
    return true;
  }
  const Spans columns = SpansOf(left, width, size.width, from.width);
  const Spans rows = SpansOf(top, height, size.height, from.height);
  // Rows first: each source row of the part is narrowed to the target width
  // once, into a ring that holds the rows one target row covers (the next
  // target row starts no earlier), then each target row adds them up.
  const UINT ringRows = rows.widest;
  std::vector<std::uint16_t> ring(static_cast<size_t>(ringRows) * rowValues);
  std::vector<UINT> ringHolds(ringRows, ~0u);
  std::vector<std::uint32_t> sum(rowValues);
  constexpr int kShift = kWeightBits + 8;
  for (UINT y = 0; y < size.height; ++y) {
    std::fill(sum.begin(), sum.end(), 0u);
    for (UINT k = 0; k < rows.count[y]; ++k) {
      const UINT source = rows.first[y] + k;
      std::uint16_t* narrowed = &ring[(source % ringRows) * rowValues];
      if (ringHolds[source % ringRows] != source) {
        NarrowRow(from.At(0, source), columns, size.width, narrowed);
        ringHolds[source % ringRows] = source;
      }
      const std::uint32_t weight = rows.weights[rows.at[y] + k];
      for (size_t i = 0; i < rowValues; ++i) sum[i] += weight * narrowed[i];
    }
    BYTE* out = &to.bytes[static_cast<size_t>(y) * to.stride];
    for (size_t i = 0; i < rowValues; ++i) {
      const std::uint32_t value = (sum[i] + (1u << (kShift - 1))) >> kShift;
      out[i] = static_cast<BYTE>(value > 255 ? 255 : value);
    }
  }
  return true;
}

int HalvingsWhileLarger(ImageSize size, ImageSize least) {
  int times = 0;
  while (size.width / 2 >= least.width && size.height / 2 >= least.height && size.width / 2 > 0 &&
         size.height / 2 > 0) {
    size = {size.width / 2, size.height / 2};
    ++times;
  }
  return times;
}

void HalveInto(const Pixels& from, Pixels& to) {
  Resize(to, from.width / 2, from.height / 2);
  const size_t rowValues = static_cast<size_t>(to.width) * 3;
  for (UINT y = 0; y < to.height; ++y) {
    const BYTE* upper = from.At(0, 2 * y);
    const BYTE* lower = from.At(0, 2 * y + 1);
    BYTE* out = &to.bytes[static_cast<size_t>(y) * to.stride];
    for (size_t i = 0; i < rowValues; ++i) {
      const size_t at = (i / 3) * 6 + i % 3;  // the same colour of the left pixel of the pair
      out[i] = static_cast<BYTE>((upper[at] + upper[at + 3] + lower[at] + lower[at + 3] + 2) / 4);
    }
    std::fill(out + rowValues, out + to.stride, 0);
  }
}

Pixels HalveWhileLarger(const Pixels& from, ImageSize least) {
  const int times = HalvingsWhileLarger({from.width, from.height}, least);
  if (times == 0) return from;
  Pixels halved, spare;
  HalveInto(from, halved);
  for (int i = 1; i < times; ++i) {
    HalveInto(halved, spare);
    std::swap(halved, spare);
  }
  return halved;
}

}  // namespace fw
