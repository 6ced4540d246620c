// A JPEG's frame size, read from its frame header before any decoder runs.
#pragma once

#include <fw/Imaging.h>

#include <string>

namespace fw {

// The size in the first frame (SOF) segment; {0, 0} when the bytes do not
// start as a JPEG or the segments before it do not hold together. Bytes
// between segments are skipped, as decoders skip them.
ImageSize JpegFrameSize(const std::string& bytes);

}  // namespace fw
