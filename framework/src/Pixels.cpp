#include <fw/Pixels.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace fw {

namespace {

// Weights in fixed point: a whole source pixel is kOne.
constexpr int kWeightBits = 14;
constexpr std::uint32_t kOne = 1u << kWeightBits;

// For one axis: each target cell's source pixels and their weights. Cell i
// covers [start + i * step, start + (i + 1) * step) of the source.
struct Span {
  UINT first = 0;
  std::vector<std::uint32_t> weights;  // for first, first + 1, ...; they add up to kOne
};

std::vector<Span> Spans(double start, double length, UINT cells, UINT limit) {
  std::vector<Span> spans(cells);
  const double step = length / cells;
  for (UINT i = 0; i < cells; ++i) {
    const double from = start + i * step, to = from + step;
    Span& span = spans[i];
    span.first = std::min(static_cast<UINT>(std::floor(from)), limit - 1);
    std::vector<double> shares;
    for (UINT p = span.first; p < to && p < limit; ++p) {
      const double covered = std::min<double>(to, p + 1) - std::max<double>(from, p);
      shares.push_back(covered > 0.0 ? covered / step : 0.0);
    }
    if (shares.empty()) shares.push_back(1.0);
    // Rounded so that they add up to exactly one: the largest takes the rest.
    std::uint32_t sum = 0;
    size_t largest = 0;
    for (size_t k = 0; k < shares.size(); ++k) {
      span.weights.push_back(static_cast<std::uint32_t>(std::lround(shares[k] * kOne)));
      sum += span.weights.back();
      if (shares[k] > shares[largest]) largest = k;
    }
    span.weights[largest] += kOne - sum;
  }
  return spans;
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
  if (size.width == 0 || size.height == 0 || !(width > 0.0) || !(height > 0.0) || left < 0.0 || top < 0.0 ||
      left + width > from.width + 1e-6 || top + height > from.height + 1e-6 || size.width > width + 1e-6 ||
      size.height > height + 1e-6) {
    return {};
  }
  width = std::min(width, from.width - left);
  height = std::min(height, from.height - top);
  if (width == size.width && height == size.height && left == std::floor(left) && top == std::floor(top)) {
    // Cut out at its own size: the pixels as they are.
    Pixels to = MakePixels(size.width, size.height);
    for (UINT y = 0; y < size.height; ++y) {
      const BYTE* in = from.At(static_cast<UINT>(left), static_cast<UINT>(top) + y);
      std::copy(in, in + static_cast<size_t>(size.width) * 3, &to.bytes[static_cast<size_t>(y) * to.stride]);
    }
    return to;
  }
  const std::vector<Span> columns = Spans(left, width, size.width, from.width);
  const std::vector<Span> rows = Spans(top, height, size.height, from.height);
  // Rows first: each source row of the part is narrowed to the target width
  // once (values in 1/256 of a level), then each target row adds up the
  // narrowed rows it covers.
  const UINT firstRow = rows.front().first;
  const UINT lastRow = rows.back().first + static_cast<UINT>(rows.back().weights.size());
  const size_t rowValues = static_cast<size_t>(size.width) * 3;
  std::vector<std::uint16_t> narrowed(static_cast<size_t>(lastRow - firstRow) * rowValues);
  for (UINT y = firstRow; y < lastRow; ++y) {
    std::uint16_t* out = &narrowed[(y - firstRow) * rowValues];
    const BYTE* in = from.At(0, y);
    for (UINT x = 0; x < size.width; ++x) {
      const Span& span = columns[x];
      std::uint32_t b = 0, g = 0, r = 0;
      const BYTE* pixel = in + static_cast<size_t>(span.first) * 3;
      for (std::uint32_t weight : span.weights) {
        b += weight * pixel[0];
        g += weight * pixel[1];
        r += weight * pixel[2];
        pixel += 3;
      }
      out[x * 3] = static_cast<std::uint16_t>((b + (1u << 5)) >> (kWeightBits - 8));
      out[x * 3 + 1] = static_cast<std::uint16_t>((g + (1u << 5)) >> (kWeightBits - 8));
      out[x * 3 + 2] = static_cast<std::uint16_t>((r + (1u << 5)) >> (kWeightBits - 8));
    }
  }
  Pixels to = MakePixels(size.width, size.height);
  std::vector<std::uint32_t> sum(rowValues);
  constexpr int kShift = kWeightBits + 8;
  for (UINT y = 0; y < size.height; ++y) {
    const Span& span = rows[y];
    std::fill(sum.begin(), sum.end(), 0u);
    for (size_t k = 0; k < span.weights.size(); ++k) {
      const std::uint32_t weight = span.weights[k];
      const std::uint16_t* in = &narrowed[(span.first + k - firstRow) * rowValues];
      for (size_t i = 0; i < rowValues; ++i) sum[i] += weight * in[i];
    }
    BYTE* out = &to.bytes[static_cast<size_t>(y) * to.stride];
    for (size_t i = 0; i < rowValues; ++i) {
      const std::uint32_t value = (sum[i] + (1u << (kShift - 1))) >> kShift;
      out[i] = static_cast<BYTE>(value > 255 ? 255 : value);
    }
  }
  return to;
}

Pixels HalveWhileLarger(const Pixels& from, ImageSize least) {
  const Pixels* source = &from;
  Pixels halved;
  while (source->width / 2 >= least.width && source->height / 2 >= least.height && source->width / 2 > 0 &&
         source->height / 2 > 0) {
    Pixels next = MakePixels(source->width / 2, source->height / 2);
    for (UINT y = 0; y < next.height; ++y) {
      const BYTE* upper = source->At(0, 2 * y);
      const BYTE* lower = source->At(0, 2 * y + 1);
      BYTE* out = &next.bytes[static_cast<size_t>(y) * next.stride];
      for (size_t i = 0; i < static_cast<size_t>(next.width) * 3; ++i) {
        const size_t at = (i / 3) * 6 + i % 3;  // the same colour of the left pixel of the pair
        out[i] = static_cast<BYTE>((upper[at] + upper[at + 3] + lower[at] + lower[at + 3] + 2) / 4);
      }
    }
    halved = std::move(next);
    source = &halved;
  }
  return source == &from ? from : halved;
}

}  // namespace fw
