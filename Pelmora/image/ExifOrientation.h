// The orientation a camera wrote into a JPEG's Exif block, read from the
// bytes: Wine's imaging component hands out no Exif metadata, Windows 7's
// does; the bytes say the same on both.
#pragma once

#include <string>

// The orientation tag (274) of the first image directory in the JPEG's
// APP1 Exif segment: 1 to 8. 0 when the bytes are no JPEG, hold no Exif
// segment before the first scan, no such tag, or a value outside 1 to 8.
int ExifOrientation(const std::string& jpeg);
