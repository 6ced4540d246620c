#include "JpegHeader.h"

namespace fw {

namespace {

UINT Byte(const std::string& b, size_t i) { return static_cast<unsigned char>(b[i]); }
UINT BigEndian16(const std::string& b, size_t i) { return Byte(b, i) << 8 | Byte(b, i + 1); }

// An FF that starts a marker: not fill before one, not a stuffed FF 00.
bool IsMarkerAt(const std::string& b, size_t i) {
  return Byte(b, i) == 0xFF && Byte(b, i + 1) != 0xFF && Byte(b, i + 1) != 0x00;
}

}  // namespace

ImageSize JpegFrameSize(const std::string& b) {
  if (b.compare(0, 3, "\xFF\xD8\xFF") != 0) return {};
  size_t i = 2;
  for (;;) {
    while (i + 1 < b.size() && !IsMarkerAt(b, i)) ++i;
    if (i + 9 >= b.size()) return {};
    const UINT marker = Byte(b, i + 1);
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) return {BigEndian16(b, i + 7), BigEndian16(b, i + 5)};
    i += 2 + BigEndian16(b, i + 2);
  }
}

}  // namespace fw
