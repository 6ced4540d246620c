/*
 * Hands out text streams the caller owns; a failed open gives a stream in fail state, not null.
 */
#include <fw/TextFile.h>

#include <fstream>

namespace fw {

std::unique_ptr<std::ostream> OpenTextOutput(LPCSTR path) {
  return std::make_unique<std::ofstream>(path, std::ios::out | std::ios::trunc);
}

std::unique_ptr<std::istream> OpenTextInput(LPCSTR path) { return std::make_unique<std::ifstream>(path, std::ios::in); }

}  // namespace fw
