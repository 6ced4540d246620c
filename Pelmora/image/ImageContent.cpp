#include "ImageContent.h"

#include "JpegStructure.h"

#include <fw/BinaryFile.h>

namespace {

// Far above any photo; a larger file is judged by its decoder alone.
constexpr size_t kLargestReadWhole = 256u * 1024 * 1024;

bool HasJpegHead(const std::string& bytes) { return bytes.compare(0, 3, "\xFF\xD8\xFF") == 0; }

}  // namespace

ImageCheck CheckImageContent(LPCSTR path) {
  ImageCheck check;
  std::string bytes;
  if (!fw::ReadFileBytes(path, kLargestReadWhole, bytes) || bytes.empty()) return check;
  const bool jpegHead = HasJpegHead(bytes);
  // Decoders fill a JPEG cut short with grey and call it a success.
  if (jpegHead && bytes.size() < kLargestReadWhole && !JpegReachesItsEnd(bytes)) return check;
  bytes.clear();

  std::shared_ptr<fw::CImage> image = fw::CImage::Open(path);
  if (!image) return check;
  check.content = jpegHead && image->IsJpeg() ? ImageContent::Jpeg : ImageContent::OtherImage;
  check.size = image->Size();
  check.image = std::move(image);
  return check;
}
