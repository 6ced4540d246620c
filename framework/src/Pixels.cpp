#include <fw/Pixels.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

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

// A weighted sum of narrowed values (weights of kOne, values in 1/256 of a
// level) as a level, rounded.
inline BYTE Level(std::uint32_t sum) {
  constexpr int kShift = kWeightBits + 8;
  const std::uint32_t value = (sum + (1u << (kShift - 1))) >> kShift;
  return static_cast<BYTE>(value > 255 ? 255 : value);
}

std::uint16_t Narrowed(std::uint32_t sum) { return static_cast<std::uint16_t>((sum + (1u << 5)) >> (kWeightBits - 8)); }

// Narrows source rows to the target width, in 1/256 of a level. Where the
// row is wide enough, every cell gets the same number of weights (zeros
// added, the first pixel moved back where the row would end early): a fixed
// count the compiler unrolls, and the same sums.
class RowNarrower {
 public:
  RowNarrower(const Spans& columns, UINT limit) : m_columns(columns) {
    for (UINT taps : {2u, 3u, 4u}) {
      if (columns.widest <= taps && limit >= taps) {
        Pad(taps, limit);
        break;
      }
    }
  }

  void Narrow(const BYTE* in, std::uint16_t* out) const {
    switch (m_taps) {
      case 2: return NarrowPadded<2>(in, out);
      case 3: return NarrowPadded<3>(in, out);
      case 4: return NarrowPadded<4>(in, out);
      default: return NarrowAsCovered(in, out);
    }
  }

 private:
  void Pad(UINT taps, UINT limit) {
    const size_t cells = m_columns.first.size();
    m_taps = taps;
    m_first.resize(cells);
    m_weights.assign(cells * taps, 0);
    for (size_t i = 0; i < cells; ++i) {
      m_first[i] = std::min(m_columns.first[i], limit - taps);
      const UINT skip = m_columns.first[i] - m_first[i];
      for (UINT k = 0; k < m_columns.count[i]; ++k) {
        m_weights[i * taps + skip + k] = m_columns.weights[m_columns.at[i] + k];
      }
    }
  }

  template <UINT kTaps>
  void NarrowPadded(const BYTE* in, std::uint16_t* out) const {
    const std::uint32_t* weight = m_weights.data();
    for (size_t x = 0; x < m_first.size(); ++x, weight += kTaps) {
      const BYTE* pixel = in + static_cast<size_t>(m_first[x]) * 3;
      std::uint32_t b = 0, g = 0, r = 0;
      for (UINT k = 0; k < kTaps; ++k) {
        b += weight[k] * pixel[k * 3];
        g += weight[k] * pixel[k * 3 + 1];
        r += weight[k] * pixel[k * 3 + 2];
      }
      out[x * 3] = Narrowed(b);
      out[x * 3 + 1] = Narrowed(g);
      out[x * 3 + 2] = Narrowed(r);
    }
  }

  void NarrowAsCovered(const BYTE* in, std::uint16_t* out) const {
    for (size_t x = 0; x < m_columns.first.size(); ++x) {
      const std::uint32_t* weight = &m_columns.weights[m_columns.at[x]];
      const BYTE* pixel = in + static_cast<size_t>(m_columns.first[x]) * 3;
      std::uint32_t b = 0, g = 0, r = 0;
      for (UINT k = m_columns.count[x]; k > 0; --k, ++weight, pixel += 3) {
        b += *weight * pixel[0];
        g += *weight * pixel[1];
        r += *weight * pixel[2];
      }
      out[x * 3] = Narrowed(b);
      out[x * 3 + 1] = Narrowed(g);
      out[x * 3 + 2] = Narrowed(r);
    }
  }

  const Spans& m_columns;
  UINT m_taps = 0;  // 0: each cell as it covers
  std::vector<UINT> m_first;
  std::vector<std::uint32_t> m_weights;
};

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
  Resize(pixels, width, height);  // new storage: all zero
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
  const RowNarrower narrower(columns, from.width);
  // Rows first: each source row of the part is narrowed to the target width
  // once, into a ring that holds the rows one target row covers (the next
  // target row starts no earlier), then each target row adds them up.
  const UINT ringRows = rows.widest;
  std::vector<std::uint16_t> ring(static_cast<size_t>(ringRows) * rowValues);
  std::vector<UINT> ringHolds(ringRows, ~0u);
  const std::uint16_t* covered[3] = {};
  std::vector<std::uint32_t> sum;
  for (UINT y = 0; y < size.height; ++y) {
    const UINT count = rows.count[y];
    const std::uint32_t* weights = &rows.weights[rows.at[y]];
    for (UINT k = 0; k < count; ++k) {
      const UINT source = rows.first[y] + k;
      std::uint16_t* narrowed = &ring[(source % ringRows) * rowValues];
      if (ringHolds[source % ringRows] != source) {
        narrower.Narrow(from.At(0, source), narrowed);
        ringHolds[source % ringRows] = source;
      }
      if (k < 3) covered[k] = narrowed;
    }
    BYTE* out = &to.bytes[static_cast<size_t>(y) * to.stride];
    // One to three rows, the usual counts, in one pass each (the compiler
    // can do these side by side); more through a running sum.
    switch (count) {
      case 1:
        for (size_t i = 0; i < rowValues; ++i) out[i] = Level(weights[0] * covered[0][i]);
        break;
      case 2:
        for (size_t i = 0; i < rowValues; ++i) {
          out[i] = Level(weights[0] * covered[0][i] + weights[1] * covered[1][i]);
        }
        break;
      case 3:
        for (size_t i = 0; i < rowValues; ++i) {
          out[i] = Level(weights[0] * covered[0][i] + weights[1] * covered[1][i] + weights[2] * covered[2][i]);
        }
        break;
      default:
        sum.assign(rowValues, 0u);
        for (UINT k = 0; k < count; ++k) {
          const std::uint16_t* narrowed = &ring[((rows.first[y] + k) % ringRows) * rowValues];
          for (size_t i = 0; i < rowValues; ++i) sum[i] += weights[k] * narrowed[i];
        }
        for (size_t i = 0; i < rowValues; ++i) out[i] = Level(sum[i]);
        break;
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
  for (UINT y = 0; y < to.height; ++y) {
    const BYTE* upper = from.At(0, 2 * y);
    const BYTE* lower = from.At(0, 2 * y + 1);
    BYTE* out = &to.bytes[static_cast<size_t>(y) * to.stride];
    for (UINT x = 0; x < to.width; ++x, upper += 6, lower += 6, out += 3) {
      for (int c = 0; c < 3; ++c) {
        out[c] = static_cast<BYTE>((upper[c] + upper[c + 3] + lower[c] + lower[c + 3] + 2) / 4);
      }
    }
    std::fill(out, &to.bytes[static_cast<size_t>(y + 1) * to.stride], 0);
  }
}

Pixels* HalveTimes(const Pixels& from, int times, Pixels (&work)[2]) {
  const Pixels* source = &from;
  Pixels* halved = nullptr;
  for (int i = 0; i < times; ++i) {
    halved = &work[i % 2];
    HalveInto(*source, *halved);
    source = halved;
  }
  return halved;
}

Pixels HalveWhileLarger(const Pixels& from, ImageSize least) {
  Pixels work[2];
  Pixels* halved = HalveTimes(from, HalvingsWhileLarger({from.width, from.height}, least), work);
  return halved ? std::move(*halved) : from;
}

}  // namespace fw
