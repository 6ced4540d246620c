#include <fw/CodePage.h>

#include <fw/WinApi.h>

namespace fw {

std::optional<std::string> ExactAnsi(const std::wstring& text) {
  if (text.empty()) return std::string();
  const UINT codePage = ::GetACP();
  // UTF-8 takes neither the flag nor the question whether a default
  // character was used; the way back below catches what it could not hold.
  const bool utf8 = codePage == CP_UTF8;
  const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
  BOOL replaced = FALSE;
  LPBOOL askReplaced = utf8 ? nullptr : &replaced;
  const int wideLength = static_cast<int>(text.size());
  const int length =
      ::WideCharToMultiByte(codePage, flags, text.data(), wideLength, nullptr, 0, nullptr, askReplaced);
  if (length <= 0 || replaced) return std::nullopt;
  std::string ansi(static_cast<size_t>(length), '\0');
  if (::WideCharToMultiByte(codePage, flags, text.data(), wideLength, &ansi[0], length, nullptr, askReplaced) !=
          length ||
      replaced) {
    return std::nullopt;
  }
  // Only the way back proves that no character was replaced.
  if (WideFromAnsi(ansi) != text) return std::nullopt;
  return ansi;
}

std::wstring WideFromAnsi(const std::string& text) {
  if (text.empty()) return std::wstring();
  const int ansiLength = static_cast<int>(text.size());
  const int length = ::MultiByteToWideChar(CP_ACP, 0, text.data(), ansiLength, nullptr, 0);
  if (length <= 0) return std::wstring();
  std::wstring wide(static_cast<size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_ACP, 0, text.data(), ansiLength, &wide[0], length);
  return wide;
}

}  // namespace fw
