#include "JpegStructure.h"

#include <cstring>

namespace {

unsigned At(const std::string& b, size_t i) { return static_cast<unsigned char>(b[i]); }

bool IsRestart(unsigned marker) { return marker >= 0xD0 && marker <= 0xD7; }

// The index of the marker that ends the entropy-coded data starting at i,
// or b.size() when the data runs to the end. In the data an FF byte is
// followed by 00 (a stuffed FF), a restart marker or more FF fill.
size_t EndOfScan(const std::string& b, size_t i) {
  while (i + 1 < b.size()) {
    if (At(b, i) != 0xFF) {
      // Most of a scan is data: on to its next FF at once.
      const void* ff = std::memchr(b.data() + i, 0xFF, b.size() - 1 - i);
      i = ff ? static_cast<size_t>(static_cast<const char*>(ff) - b.data()) : b.size() - 1;
    } else if (At(b, i + 1) == 0x00 || IsRestart(At(b, i + 1))) {
      i += 2;
    } else if (At(b, i + 1) == 0xFF) {
      ++i;
    } else {
      return i;
    }
  }
  return b.size();
}

// The index just past the next marker's FF bytes at or after i, or b.size().
// Decoders skip whatever stands between segments until they meet a marker
// (fill FFs included; an FF 00 there is no marker either).
size_t NextMarker(const std::string& b, size_t i) {
  for (;;) {
    while (i < b.size() && At(b, i) != 0xFF) ++i;
    while (i < b.size() && At(b, i) == 0xFF) ++i;
    if (i >= b.size() || At(b, i) != 0x00) return i;
    ++i;
  }
}

}  // namespace

bool JpegReachesItsEnd(const std::string& b) {
  if (b.size() < 4 || At(b, 0) != 0xFF || At(b, 1) != 0xD8) return false;
  size_t i = 2;
  for (;;) {
    i = NextMarker(b, i);
    if (i >= b.size()) return false;
    const unsigned marker = At(b, i++);
    if (marker == 0xD9) return true;
    if (marker == 0x01 || IsRestart(marker)) continue;  // markers without a length
    if (i + 2 > b.size()) return false;
    const size_t length = At(b, i) << 8 | At(b, i + 1);
    if (length < 2 || i + length > b.size()) return false;
    i += length;
    if (marker == 0xDA) i = EndOfScan(b, i);
  }
}
