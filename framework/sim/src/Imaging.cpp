// The imaging component and whole-file bytes of the simulated machine: a
// decoder that judges a file by its head, and a JPEG encoder whose output
// grows with the size and the quality asked for (see sim/Machine.h).
#include "State.h"

#include "../../src/JpegHeader.h"

#include <fw/BinaryFile.h>
#include <fw/Imaging.h>

using namespace sim;
using namespace sim::detail;

namespace {

// Going through unsigned char keeps a byte such as 0xFF at 255 where char is signed. The index is
// not checked, so callers test the length first.
UINT Byte(const std::string& b, size_t i) { return static_cast<unsigned char>(b[i]); }
UINT BigEndian16(const std::string& b, size_t i) { return Byte(b, i) << 8 | Byte(b, i + 1); }
UINT BigEndian32(const std::string& b, size_t i) { return BigEndian16(b, i) << 16 | BigEndian16(b, i + 2); }
UINT LittleEndian16(const std::string& b, size_t i) { return Byte(b, i) | Byte(b, i + 1) << 8; }
UINT LittleEndian32(const std::string& b, size_t i) { return LittleEndian16(b, i) | LittleEndian16(b, i + 2) << 16; }

// Content shorter than head compares unequal, so an empty or tiny file needs no length test.
bool StartsWith(const std::string& b, const std::string& head) { return b.compare(0, head.size(), head) == 0; }

// What the simulated decoders make of the content: its size, or {0, 0}.
fw::ImageSize DecodedSize(const std::string& b, bool* jpeg) {
  *jpeg = false;
  if (StartsWith(b, "\xFF\xD8\xFF")) {
    // Cut short: no end marker after the last scan's start.
    const size_t lastScan = b.rfind("\xFF\xDA");
    // The search for the end marker begins at the last scan, so the end marker of a thumbnail
    // embedded further ahead does not count.
    const bool cut = lastScan == std::string::npos || b.find("\xFF\xD9", lastScan) == std::string::npos;
    if (cut && !Sim().decoderTakesCutJpegs) return {};
    *jpeg = true;
    return fw::JpegFrameSize(b);
  }
  if (StartsWith(b, "\x89PNG\r\n\x1A\n") && b.size() >= 24) return {BigEndian32(b, 16), BigEndian32(b, 20)};
  if (StartsWith(b, "BM") && b.size() >= 26) {
    // A BMP stored top-down has a negative height: 0xFFFFFF9C reads as -100 and gives 100 rows.
    const auto height = static_cast<std::int32_t>(LittleEndian32(b, 22));
    return {LittleEndian32(b, 18), static_cast<UINT>(height < 0 ? -height : height)};
  }
  if ((StartsWith(b, "GIF87a") || StartsWith(b, "GIF89a")) && b.size() >= 10) {
    return {LittleEndian16(b, 6), LittleEndian16(b, 8)};
  }
  return {};
}

void Append16(std::string& b, UINT value) {
  b += static_cast<char>(value >> 8);
  b += static_cast<char>(value & 0xFF);
}

class SimImage : public fw::CImage {
 public:
  SimImage(fw::ImageSize size, bool jpeg) : m_size(size), m_jpeg(jpeg) {}

  fw::ImageSize Size() const override { return m_size; }
  bool IsJpeg() const override { return m_jpeg; }

  // Works without PrepareUpright, and only keeps or shrinks the size: asking for more than was
  // decoded is refused, though still recorded.
  std::string EncodeJpeg(fw::ImageSize size, int quality) override {
    ImageEncode asked;
    asked.size = size;
    asked.quality = quality;
    if (size.width > m_size.width || size.height > m_size.height) return Refused(asked);
    return Encoded(asked);
  }

  bool PrepareUpright(int orientation, double scale) override {
    // Written as a negated range so that NaN is refused as well.
    if (!(scale > 0.0 && scale <= 1.0)) return false;
    ++Sim().uprightDecodes;
    m_orientation = orientation;
    m_prepared = true;
    return true;
  }

  std::string EncodeRegionJpeg(fw::ImageRegion region, fw::ImageSize size, int quality) override {
    ImageEncode asked;
    asked.orientation = m_orientation;
    asked.region = region;
    asked.size = size;
    asked.quality = quality;
    const fw::ImageSize upright = fw::UprightSize(m_size, m_orientation);
    // Extents are compared with the room left, not added up, so no sum can overflow. With an
    // upright width of 100, left 90 and width 20 fail because 20 > 10; testing left first keeps
    // the subtraction from going below zero.
    if (!m_prepared || region.width == 0 || region.height == 0 || region.left > upright.width ||
        region.width > upright.width - region.left || region.top > upright.height ||
        region.height > upright.height - region.top || size.width > region.width || size.height > region.height) {
      return Refused(asked);
    }
    return Encoded(asked);
  }

 private:
  // Recorded like any other request, but no encoder was reached.
  static std::string Refused(const ImageEncode& asked) {
    Sim().imageEncodes.push_back(asked);
    return {};
  }

  static std::string Encoded(const ImageEncode& asked) {
    Sim().imageEncodes.push_back(asked);
    const fw::ImageSize size = asked.size;
    const int quality = asked.quality;
    if (size.width == 0 || size.height == 0 || quality < 1 || quality > 100) return {};
    const int call = ++Sim().encodes;
    // Calls are counted from 1 and failed ones count too: with failEncoderFrom at 3, two calls
    // succeed and the third and later ones return nothing. Zero turns this off.
    if (Sim().failEncoderFrom > 0 && call >= Sim().failEncoderFrom) {
      return {};
    }
    // Widened before multiplying; 1000 x 800 at quality 80 gives 640000 bytes.
    const ULONGLONG wanted = static_cast<ULONGLONG>(size.width) * size.height * static_cast<ULONGLONG>(quality) / 100;
    // SOI, SOF0 (three components), SOS, zero bytes as the scan, EOI.
    std::string b("\xFF\xD8\xFF\xC0", 4);
    // The segment length counts itself: 2 + 1 + 2 + 2 + 1 + 3 * 3 = 17. Height goes before width.
    Append16(b, 17);
    b += '\x08';
    Append16(b, size.height);
    Append16(b, size.width);
    b += std::string("\x03\x01\x11\x00\x02\x11\x00\x03\x11\x00", 10);
    b += std::string("\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00", 10);
    size_t total = static_cast<size_t>(wanted < kSimJpegMinimum ? kSimJpegMinimum : wanted);
    if (Sim().jpegEncoderBytes >= kSimJpegMinimum) total = Sim().jpegEncoderBytes;
    // The head is 31 bytes by now and the end marker takes 2, so total must be at least 33 or the
    // subtraction wraps; kSimJpegMinimum has to stay above that.
    b += std::string(total - b.size() - 2, '\0');
    b += "\xFF\xD9";
    return b;
  }

  fw::ImageSize m_size;
  bool m_jpeg;
  bool m_prepared = false;
  int m_orientation = 0;
};

}  // namespace

namespace fw {

// An undecodable file counts as a decode but adds no entry to decodeDetails. Without a needed
// callback the full detail, 1.0, is recorded.
std::unique_ptr<CImage> CImage::Decode(std::string bytes, const NeededDetail& needed) {
  bool jpeg = false;
  const ImageSize size = DecodedSize(bytes, &jpeg);
  ++Sim().decodes;
  if (size.width == 0 || size.height == 0) return nullptr;
  Sim().decodeDetails.push_back(needed ? needed(size) : 1.0);
  return std::make_unique<SimImage>(size, jpeg);
}

// A failure leaves bytes empty, since they are cleared before the checks; a longer file is cut at
// maxBytes and still succeeds.
bool ReadFileBytes(LPCSTR path, size_t maxBytes, std::string& bytes) {
  NoteUse(path);
  bytes.clear();
  const std::string nativePath = Resolve(path);
  const Node* node = Find(nativePath);
  if (node == nullptr || node->folder || FaultFor(Op::OpenFile, nativePath)) return false;
  bytes = node->content.substr(0, maxBytes);
  return true;
}

bool WriteFileBytes(LPCSTR path, const std::string& bytes) {
  NoteUse(path);
  const std::string nativePath = Resolve(path);
  const Node* folder = Find(ParentOf(nativePath));
  const Node* existing = Find(nativePath);
  // FaultFor is asked directly here, so a fault that was set as a delay refuses the write too.
  if (folder == nullptr || !folder->folder || (existing && existing->folder) || FaultFor(Op::WriteFile, nativePath)) {
    return false;
  }
  CreateNode(nativePath, false, bytes);
  return true;
}

}  // namespace fw
