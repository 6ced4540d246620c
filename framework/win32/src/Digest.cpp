// SHA-256 through CryptoAPI's AES provider, which Windows 7 carries.
#include <fw/Digest.h>

// advapi32 is delay-loaded: its calls go through the delay-import thunks,
// which 32-bit ld keeps only for direct calls. wincrypt.h declares these
// functions dllimport (WINIMPM) whatever _ADVAPI32_ says, and a call through
// the import slot then jumps to a thunk that was dropped: address 0.
#define WINIMPM
#include <windows.h>
#include <wincrypt.h>

namespace fw {

std::string Sha256Hex(const std::string& bytes) {
  HCRYPTPROV provider = 0;
  if (!::CryptAcquireContextA(&provider, nullptr, nullptr, PROV_RSA_AES, CRYPT_VERIFYCONTEXT | CRYPT_SILENT)) {
    return {};
  }
  std::string hex;
  HCRYPTHASH hash = 0;
  if (::CryptCreateHash(provider, CALG_SHA_256, 0, 0, &hash)) {
    bool hashed = true;
    // CryptHashData takes a DWORD length: large contents go in slices.
    constexpr size_t kSlice = 1u << 30;
    for (size_t at = 0; hashed && at < bytes.size(); at += kSlice) {
      const size_t length = bytes.size() - at < kSlice ? bytes.size() - at : kSlice;
      hashed = ::CryptHashData(hash, reinterpret_cast<const BYTE*>(bytes.data() + at), static_cast<DWORD>(length), 0);
    }
    BYTE value[32];
    DWORD size = sizeof value;
    if (hashed && ::CryptGetHashParam(hash, HP_HASHVAL, value, &size, 0) && size == sizeof value) {
      static const char kDigits[] = "0123456789abcdef";
      for (BYTE b : value) {
        hex += kDigits[b >> 4];
        hex += kDigits[b & 15];
      }
    }
    ::CryptDestroyHash(hash);
  }
  ::CryptReleaseContext(provider, 0);
  return hex;
}

}  // namespace fw
