/*
 * Walks the JPEG's marker segments to the first Exif segment and hands the block inside it to
 * Tiff, which searches the first directory for tag 274. Offsets and lengths come from the file, so
 * each is checked against the bytes at hand before it is followed. Whatever does not match ends in
 * 0.
 */
#include "ExifOrientation.h"

namespace {

// Without the cast a signed char would turn 0xFF negative and the marker comparisons would fail.
unsigned At(const std::string& b, size_t i) { return static_cast<unsigned char>(b[i]); }

// The TIFF block inside the Exif segment, in its own byte order.
class Tiff {
 public:
  Tiff(const std::string& b, size_t start, size_t end) : m_b(b), m_start(start), m_end(end) {}

  // Subtracts instead of adding, so a huge offset from the file cannot wrap round. In a block of
  // 100 bytes, Has(98, 12) fails because only 2 bytes are left.
  bool Has(size_t offset, size_t length) const { return offset <= m_end - m_start && length <= m_end - m_start - offset; }
  // Checks no bounds: callers ask Has first. The bytes 01 12 give 274 in big-endian order, 12 01
  // in little-endian order.
  unsigned U16(size_t offset) const {
    const unsigned a = At(m_b, m_start + offset), b = At(m_b, m_start + offset + 1);
    return m_littleEndian ? (b << 8 | a) : (a << 8 | b);
  }
  unsigned long U32(size_t offset) const {
    const unsigned long a = U16(offset), b = U16(offset + 2);
    return m_littleEndian ? (b << 16 | a) : (a << 16 | b);
  }

  int Orientation() {
    if (!Has(0, 8)) return 0;
    if (At(m_b, m_start) == 'I' && At(m_b, m_start + 1) == 'I') {
      // Has to be set before the first U16 or U32, which read by it.
      m_littleEndian = true;
    } else if (!(At(m_b, m_start) == 'M' && At(m_b, m_start + 1) == 'M')) {
      return 0;
    }
    if (U16(2) != 42) return 0;
    const size_t directory = U32(4);
    if (!Has(directory, 2)) return 0;
    const unsigned entries = U16(directory);
    for (unsigned n = 0; n < entries; ++n) {
      // The entries follow the two-byte count, 12 bytes each: with the directory at 8, they start
      // at 10, 22, 34.
      const size_t entry = directory + 2 + 12 * static_cast<size_t>(n);
      if (!Has(entry, 12)) return 0;
      if (U16(entry) != 274) continue;
      // One SHORT, held in the first two bytes of the value field.
      if (U16(entry + 2) != 3 || U32(entry + 4) != 1) return 0;
      const unsigned value = U16(entry + 8);
      return value >= 1 && value <= 8 ? static_cast<int>(value) : 0;
    }
    return 0;
  }

 private:
  const std::string& m_b;
  size_t m_start;
  size_t m_end;
  bool m_littleEndian = false;
};

}  // namespace

int ExifOrientation(const std::string& b) {
  if (b.size() < 4 || At(b, 0) != 0xFF || At(b, 1) != 0xD8) return 0;
  size_t i = 2;
  // The segments before the first scan, where the Exif block stands.
  while (i + 4 <= b.size()) {
    if (At(b, i) != 0xFF) {
      ++i;  // stray bytes between segments, as decoders skip them
      continue;
    }
    const unsigned marker = At(b, i + 1);
    // A fill byte: moving on by one lets the second 0xFF introduce the marker.
    if (marker == 0xFF) {
      ++i;
      continue;
    }
    if (marker == 0xDA || marker == 0xD9) return 0;
    // The length counts its own two bytes but not the marker. With i = 2 and length 16, the body
    // starts at 6 and the next segment at 20.
    const size_t length = At(b, i + 2) << 8 | At(b, i + 3);
    if (length < 2 || i + 2 + length > b.size()) return 0;
    const size_t body = i + 4, end = i + 2 + length;
    // The explicit 6 keeps the two zero bytes, at which a plain C string would end.
    if (marker == 0xE1 && end - body >= 6 && b.compare(body, 6, std::string("Exif\0\0", 6)) == 0) {
      return Tiff(b, body + 6, end).Orientation();
    }
    i = end;
  }
  return 0;
}
