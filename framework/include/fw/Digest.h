// A fingerprint of content, to know bytes again later without keeping them.
#pragma once

#include <string>

namespace fw {

// The SHA-256 of the bytes as 64 lower-case hex digits, from the system's
// hash provider. Empty when the provider fails: compare nothing with it.
std::string Sha256Hex(const std::string& bytes);

}  // namespace fw
