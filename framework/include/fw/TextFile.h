// Text files through the standard streams. On Windows these are the C++
// file streams; the simulated machine keeps the files in memory. Both give
// the streams' own formatting and extraction.
#pragma once

#include <fw/WinApi.h>

#include <istream>
#include <memory>
#include <ostream>

namespace fw {

// Opens a file for output only, creating or truncating it. The stream is in
// a failed state when the file cannot be opened; the file is complete once
// the stream is destroyed.
std::unique_ptr<std::ostream> OpenTextOutput(LPCSTR path);

// Opens a file for input; the stream is in a failed state when it cannot be opened.
std::unique_ptr<std::istream> OpenTextInput(LPCSTR path);

}  // namespace fw
