// Making an image fit the logon screen's limit: the largest JPEG that stays
// within it, found over any encoder.
#pragma once

#include <fw/Imaging.h>

#include <functional>
#include <string>

// The largest image file the logon screen shows, in bytes (244 × 1024).
constexpr size_t kLogonImageLimit = 249856;
// The quality range searched: above 95 a JPEG grows much and gains little to
// the eye, below 60 the blocks show on a full screen.
constexpr int kHighestJpegQuality = 95;
constexpr int kLowestJpegQuality = 60;
// Each size step keeps this share of the width and height of the one before.
constexpr double kSizeStep = 0.9;
// Sizes are stepped down no further than this longer side (an image that
// starts smaller is tried at its own size only).
constexpr UINT kSmallestLongerSide = 640;

// Encodes the image at this size (never larger than its own) as a JPEG at
// this quality; empty when it cannot.
using JpegEncoder = std::function<std::string(fw::ImageSize size, int quality)>;

struct JpegFit {
  bool fits = false;           // bytes hold a JPEG within the limit
  bool encoderFailed = false;  // the encoder gave nothing; no more was tried
  fw::ImageSize size;          // of the bytes
  int quality = 0;
  std::string bytes;
};

// The size the image starts from: the original when it fits on the screen,
// else scaled down to fit inside it with its aspect kept. Never larger than
// the original.
fw::ImageSize SizeForScreen(fw::ImageSize original, fw::ImageSize screen);

// Starting at SizeForScreen, finds the largest size (in steps of kSizeStep,
// aspect kept) at which some quality between the lowest and the highest
// gives at most `limit` bytes, and at that size the highest such quality.
// Gives up (fits false) when even the smallest size at the lowest quality is
// too large, or at the encoder's first failure.
JpegFit FitJpeg(fw::ImageSize original, fw::ImageSize screen, const JpegEncoder& encode,
                size_t limit = kLogonImageLimit);
