// Images through the system's imaging component: the Windows Imaging
// Component on Windows, a simulated codec on the simulated machine.
#pragma once

#include <fw/WinApi.h>

#include <memory>
#include <string>

namespace fw {

struct ImageSize {
  UINT width = 0;
  UINT height = 0;
};

inline bool operator==(ImageSize a, ImageSize b) { return a.width == b.width && a.height == b.height; }
inline bool operator!=(ImageSize a, ImageSize b) { return !(a == b); }

// A decoded image: the first frame of an image file.
class CImage {
 public:
  virtual ~CImage() = default;

  // Decodes a file's bytes, held in memory, with the decoder the imaging
  // component picks by their content: the first frame, for real (at a
  // reduced scale where the decoder scales by itself). nullptr when no
  // decoder takes them or the decode fails. The image keeps its own copy.
  static std::unique_ptr<CImage> Decode(std::string bytes);

  // The first frame's size in pixels.
  virtual ImageSize Size() const = 0;
  // True when the JPEG decoder took the file.
  virtual bool IsJpeg() const = 0;
  // The image scaled to this size (aspect as given; the caller keeps it), in
  // 24-bit colour, encoded as a JPEG at this quality (1 to 100). Empty when
  // any step fails, never a partial file. A size larger than Size() is not
  // made: empty.
  virtual std::string EncodeJpeg(ImageSize size, int quality) = 0;
};

}  // namespace fw
