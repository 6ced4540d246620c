// Chosen files that the content check takes for a JPEG, told apart by a label
// in a comment segment, so that expectations can name them by the label.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

namespace commands {

// A baseline JPEG head (4 x 3 pixels unless given), the label as a comment,
// an empty scan and the end marker; padded with zero bytes in the scan to
// `size` bytes when that is larger.
inline std::string Jpeg(const std::string& label, size_t size = 0, unsigned width = 4, unsigned height = 3) {
  std::string b("\xFF\xD8", 2);
  b += std::string("\xFF\xFE", 2);
  b += static_cast<char>((label.size() + 2) >> 8);
  b += static_cast<char>((label.size() + 2) & 0xFF);
  b += label;
  b += std::string("\xFF\xC0\x00\x11\x08", 5);
  for (unsigned side : {height, width}) {
    b += static_cast<char>(side >> 8);
    b += static_cast<char>(side & 0xFF);
  }
  b += std::string("\x03\x01\x11\x00\x02\x11\x00\x03\x11\x00", 10);
  b += std::string("\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00", 10);
  if (size > b.size() + 2) b += std::string(size - b.size() - 2, '\0');
  b += "\xFF\xD9";
  return b;
}

// The label of a file made by Jpeg(); any other content as it is.
inline std::string LabelOf(const std::string& content) {
  if (content.compare(0, 4, std::string("\xFF\xD8\xFF\xFE", 4)) != 0 || content.size() < 6) return content;
  const size_t length = (static_cast<unsigned char>(content[4]) << 8 | static_cast<unsigned char>(content[5])) - 2;
  return content.substr(6, length);
}

// A 12-megapixel photo of 400,000 bytes (the simulated screen: 1366 x 768).
inline std::string LargePhoto() { return Jpeg("BIG", 400000, 4000, 3000); }

// The frame size {width, height} of a JPEG whose frame header is the first
// one after its start marker; {0, 0} when there is none.
inline std::pair<unsigned, unsigned> FrameSize(const std::string& jpeg) {
  const size_t frame = jpeg.find("\xFF\xC0");
  if (jpeg.compare(0, 2, "\xFF\xD8") != 0 || frame == std::string::npos || frame + 9 > jpeg.size()) return {0, 0};
  auto at = [&](size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(jpeg[i])); };
  return {at(frame + 7) << 8 | at(frame + 8), at(frame + 5) << 8 | at(frame + 6)};
}

}  // namespace commands
