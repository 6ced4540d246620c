// What a chosen file holds, judged by its content, never by its name.
#pragma once

#include <fw/Imaging.h>

#include <memory>
#include <string>

enum class ImageContent {
  Jpeg,        // a whole JPEG that the imaging component decodes: the logon screen shows it as it is
  OtherImage,  // an image the imaging component decodes, but no JPEG (PNG, BMP, GIF, ...): a JPEG copy can be made
  NotAnImage   // nothing the imaging component decodes: empty, text, a JPEG cut short, unreadable
};

struct ImageCheck {
  ImageContent content = ImageContent::NotAnImage;
  fw::ImageSize size;  // the first frame's size; {0, 0} for NotAnImage
  // The decoded image, for a fitting copy without decoding the file again;
  // null for NotAnImage.
  std::shared_ptr<fw::CImage> image;
};

// Judges a whole file's bytes, held in memory: a JPEG's structure, then a
// decode of those same bytes through the imaging component, the one decode
// its later uses work from (`needed`: the most detail they need; all of it
// without). No bytes are NotAnImage.
ImageCheck CheckImageContent(const std::string& bytes, const fw::CImage::NeededDetail& needed = nullptr);
