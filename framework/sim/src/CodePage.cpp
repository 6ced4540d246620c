// The simulated machine's ANSI code page: Windows-1252, as on a German
// Windows. Converting to it without WC_NO_BEST_FIT_CHARS puts a look-alike in
// the place of a full-width form (U+FF01 to U+FF5E become '!' to '~'), as
// Windows' best-fit table does; any other character it lacks becomes '?'.
#include <fw/WinApi.h>

#include "State.h"

#include <cstring>
#include <string>

using namespace sim::detail;

namespace {

// Windows-1252's bytes 0x80 to 0x9F; the five it leaves free map to the
// control characters of the same number, as Windows maps them.
constexpr wchar_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

wchar_t WideOf(unsigned char byte) { return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : byte; }

// The byte for a character, when it has one of its own.
bool ByteOf(wchar_t c, char& byte) {
  for (int b = 0; b < 256; ++b) {
    if (WideOf(static_cast<unsigned char>(b)) == c) {
      byte = static_cast<char>(b);
      return true;
    }
  }
  return false;
}

bool IsAnsi(UINT codePage) { return codePage == CP_ACP || codePage == 1252; }

int Length(const void* text, int given, size_t (*measure)(const void*)) {
  return given < 0 ? static_cast<int>(measure(text)) + 1 : given;
}

}  // namespace

namespace sim::detail {

std::wstring Wide1252(const std::string& text) {
  std::wstring wide;
  for (char c : text) wide.push_back(WideOf(static_cast<unsigned char>(c)));
  return wide;
}

std::string Ansi1252(const std::wstring& text) {
  std::string ansi;
  for (wchar_t c : text) {
    char byte = '?';
    ByteOf(c, byte);
    ansi.push_back(byte);
  }
  return ansi;
}

}  // namespace sim::detail

UINT GetACP() { return 1252; }

int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar, LPSTR lpMultiByteStr,
                        int cbMultiByte, LPCSTR, LPBOOL lpUsedDefaultChar) {
  if (!IsAnsi(CodePage) || lpWideCharStr == nullptr) {
    Sim().lastError = ERROR_INVALID_PARAMETER;
    return 0;
  }
  const int length = Length(lpWideCharStr, cchWideChar, [](const void* t) {
    size_t n = 0;
    while (static_cast<const wchar_t*>(t)[n] != 0) ++n;
    return n;
  });
  std::string out;
  bool usedDefault = false;
  for (int i = 0; i < length; ++i) {
    const wchar_t c = lpWideCharStr[i];
    char byte = '?';
    const bool own = ByteOf(c, byte);
    const bool bestFit = !own && (dwFlags & WC_NO_BEST_FIT_CHARS) == 0 && c >= 0xFF01 && c <= 0xFF5E;
    if (bestFit) byte = static_cast<char>(c - 0xFF01 + 0x21);
    usedDefault = usedDefault || (!own && !bestFit);
    out.push_back(byte);
  }
  if (lpUsedDefaultChar != nullptr) *lpUsedDefaultChar = usedDefault ? TRUE : FALSE;
  if (cbMultiByte == 0) return static_cast<int>(out.size());
  if (static_cast<int>(out.size()) > cbMultiByte) {
    Sim().lastError = ERROR_INSUFFICIENT_BUFFER;
    return 0;
  }
  out.copy(lpMultiByteStr, out.size());
  return static_cast<int>(out.size());
}

int MultiByteToWideChar(UINT CodePage, DWORD, LPCSTR lpMultiByteStr, int cbMultiByte, LPWSTR lpWideCharStr,
                        int cchWideChar) {
  if (!IsAnsi(CodePage) || lpMultiByteStr == nullptr) {
    Sim().lastError = ERROR_INVALID_PARAMETER;
    return 0;
  }
  const int length =
      Length(lpMultiByteStr, cbMultiByte, [](const void* t) { return std::strlen(static_cast<const char*>(t)); });
  if (cchWideChar == 0) return length;
  if (length > cchWideChar) {
    Sim().lastError = ERROR_INSUFFICIENT_BUFFER;
    return 0;
  }
  for (int i = 0; i < length; ++i) lpWideCharStr[i] = WideOf(static_cast<unsigned char>(lpMultiByteStr[i]));
  return length;
}
