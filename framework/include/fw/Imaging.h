// Images through the system's imaging component: the Windows Imaging
// Component on Windows, a simulated codec on the simulated machine.
#pragma once

#include <fw/WinApi.h>

#include <functional>
#include <memory>
#include <string>

namespace fw {

struct ImageSize {
  UINT width = 0;
  UINT height = 0;
};

inline bool operator==(ImageSize a, ImageSize b) { return a.width == b.width && a.height == b.height; }
inline bool operator!=(ImageSize a, ImageSize b) { return !(a == b); }

// A rectangle of an image, in its pixels.
struct ImageRegion {
  UINT left = 0;
  UINT top = 0;
  UINT width = 0;
  UINT height = 0;
};

inline bool operator==(const ImageRegion& a, const ImageRegion& b) {
  return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

// The EXIF orientation values (1 to 8) say how a camera's stored pixels are
// turned and mirrored for viewing; 5 to 8 turn them a quarter, so the sides
// swap. Any other value leaves the image as it is stored.
inline bool TurnsAQuarter(int orientation) { return orientation >= 5 && orientation <= 8; }
inline ImageSize UprightSize(ImageSize stored, int orientation) {
  return TurnsAQuarter(orientation) ? ImageSize{stored.height, stored.width} : stored;
}

// A decoded image: the first frame of an image file.
class CImage {
 public:
  virtual ~CImage() = default;

  // The most detail the image's uses need, as a share of its size
  // (0 < share <= 1), asked once the decoder knows the size.
  using NeededDetail = std::function<double(ImageSize)>;

  // Decodes a file's bytes, held in memory, with the decoder the imaging
  // component picks by their content: the first frame, for real, once; the
  // encodes below work from that decode. Where the decoder scales while it
  // decodes (a JPEG, in steps of 1/2, 1/4, 1/8), it keeps no less than
  // `needed` says (all of it without). nullptr when no decoder takes them
  // or the decode fails. The image keeps its own copy.
  static std::unique_ptr<CImage> Decode(std::string bytes, const NeededDetail& needed = nullptr);

  // The first frame's size in pixels.
  virtual ImageSize Size() const = 0;
  // True when the JPEG decoder took the file.
  virtual bool IsJpeg() const = 0;
  // The image scaled to this size (aspect as given; the caller keeps it), in
  // 24-bit colour, encoded as a JPEG at this quality (1 to 100). Empty when
  // any step fails, never a partial file. A size larger than Size() is not
  // made: empty.
  virtual std::string EncodeJpeg(ImageSize size, int quality) = 0;

  // Turns the decode upright as the EXIF orientation says, kept at `scale`
  // of its size or a little more (0 < scale <= 1): EncodeRegionJpeg works
  // from that, and a caller that knows the most detail it needs saves every
  // region's scaling most of its work. False when any step fails.
  virtual bool PrepareUpright(int orientation, double scale) = 0;
  // A region of the prepared upright image, in the pixels of
  // UprightSize(Size(), orientation), cut out, scaled to `size` and encoded
  // as a JPEG at this quality (1 to 100); the same region, size and quality
  // asked again give the same bytes without a second encode. Empty when nothing was prepared, when the region does not lie
  // within the upright image, when `size` is larger than the region, or
  // when any step fails.
  virtual std::string EncodeRegionJpeg(ImageRegion region, ImageSize size, int quality) = 0;
};

}  // namespace fw
