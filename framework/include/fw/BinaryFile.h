// Whole files as bytes, for content that is not text (images).
#pragma once

#include <fw/WinApi.h>

#include <string>

namespace fw {

// Reads the file's first maxBytes bytes (all of a shorter file) into bytes.
// False, with bytes empty, when the file cannot be opened or read.
bool ReadFileBytes(LPCSTR path, size_t maxBytes, std::string& bytes);

// Creates the file, or truncates an existing one, and writes the bytes as its
// whole content. False unless every byte was written; a file that was
// created but not completely written is deleted again.
bool WriteFileBytes(LPCSTR path, const std::string& bytes);

}  // namespace fw
