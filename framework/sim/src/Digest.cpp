// SHA-256 on the simulated machine: OpenSSL's, the same digest Windows gives.
#include <fw/Digest.h>

#include <openssl/evp.h>

namespace fw {

std::string Sha256Hex(const std::string& bytes) {
  unsigned char value[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), value, &size, EVP_sha256(), nullptr) != 1) return {};
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < size; ++i) {
    hex += kDigits[value[i] >> 4];
    hex += kDigits[value[i] & 15];
  }
  return hex;
}

}  // namespace fw
