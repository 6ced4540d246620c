// The marker structure of a JPEG file, read without decoding it.
#pragma once

#include <string>

// True when the bytes start with a JPEG's start marker and their segments and
// scans hold together up to the end marker (bytes after it are allowed; bytes
// between segments are skipped, as decoders skip them).
// False for a file cut short: its last scan runs to the end of the bytes.
bool JpegReachesItsEnd(const std::string& bytes);
