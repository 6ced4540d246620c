// The files the Windows 7 logon screen looks for before backgroundDefault.jpg:
// one per screen shape, named background<W>x<H>.jpg. It takes the file of the
// primary screen's shape when there is one, and otherwise stretches
// backgroundDefault.jpg to the screen.
#pragma once

#include <fw/Imaging.h>
#include <fw/String.h>

#include <string>
#include <vector>

// A name the logon screen looks for, and the size in it.
struct ShapeName {
  LPCSTR fileName;  // e.g. "background1024x768.jpg"
  UINT width;
  UINT height;
};

// The twelve names, by shape from tall to wide.
const std::vector<ShapeName>& ShapeNames();

// One shape file made for a chosen image.
struct ShapeImage {
  CString fileName;
  std::string bytes;   // a JPEG within the logon image limit
  fw::ImageSize size;  // of the JPEG in bytes
  int quality = 0;     // 0 where the chosen file's own bytes are used
};

enum class ShapeImagesResult {
  Made,          // one image for each of ShapeNames(), in that order
  NothingFits,   // a shape could not be brought within the limit
  EncodeFailed,  // the encoder gave nothing
};

// The most detail MakeShapeImages needs of an image of this stored size and
// EXIF orientation, as a share of its size (at most 1).
double ShapeImagesDetail(fw::ImageSize stored, int orientation);

// Makes one JPEG per name from the chosen image, decoded once by the caller
// (`image` is the decode of `chosenBytes`): the image is turned upright as
// its EXIF orientation says, then the largest centred region of the name's
// shape is taken (what the desktop's "Fill" shows), scaled down to at most
// the name's size (never up), and encoded within the limit by the fitting
// search. Where the upright image already has the name's shape (within 1 %)
// and `chosenBytes` are a JPEG within the limit, those bytes are used as
// they are. `images` is filled only on Made. `chosenBytes` may be empty
// (a fitting copy's source, not kept whole): none is used as it is then, and
// `orientation` (1 to 8, 0 for none) says how the image stands; -1 reads it
// from `chosenBytes`.
ShapeImagesResult MakeShapeImages(fw::CImage& image, const std::string& chosenBytes, std::vector<ShapeImage>& images,
                                  int orientation = -1);
