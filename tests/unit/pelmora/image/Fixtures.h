// Small real image files made with ImageMagick (40 x 30 pixels each), read
// from fixtures/ beside this file.
#pragma once

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

inline std::string Fixture(const std::string& name) {
  std::ifstream file(std::string(IMAGE_FIXTURES) + "/" + name, std::ios::binary);
  if (!file) throw std::runtime_error("missing fixture " + name);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The first n bytes: a file whose copy or download broke off.
inline std::string Cut(const std::string& bytes, size_t n) { return bytes.substr(0, n); }
