#include "ImageContent.h"

#include "JpegStructure.h"

namespace {

bool HasJpegHead(const std::string& bytes) { return bytes.compare(0, 3, "\xFF\xD8\xFF") == 0; }

}  // namespace

ImageCheck CheckImageContent(const std::string& bytes, const fw::CImage::NeededDetail& needed) {
  ImageCheck check;
  if (bytes.empty()) return check;
  const bool jpegHead = HasJpegHead(bytes);
  // Decoders fill a JPEG cut short with grey and call it a success.
  if (jpegHead && !JpegReachesItsEnd(bytes)) return check;

  std::shared_ptr<fw::CImage> image = fw::CImage::Decode(bytes, needed);
  if (!image) return check;
  check.content = jpegHead && image->IsJpeg() ? ImageContent::Jpeg : ImageContent::OtherImage;
  check.size = image->Size();
  check.image = std::move(image);
  return check;
}
