/*
 * Formats text in two passes, compares without regard to case, and cuts a path down to its folder.
 */
#include <fw/String.h>

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <vector>

void CString::Format(LPCSTR format, ...) {
  va_list args;
  va_start(args, format);
  va_list measure;
  // Measuring uses up an argument list, so it works on a copy and args stays fresh for the second
  // pass.
  va_copy(measure, args);
  const int length = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  if (length < 0) {
    va_end(args);
    m_text.clear();
    return;
  }
  std::vector<char> buffer(static_cast<size_t>(length) + 1);
  std::vsnprintf(buffer.data(), buffer.size(), format, args);
  va_end(args);
  m_text.assign(buffer.data(), static_cast<size_t>(length));
}

int CString::CompareNoCase(LPCSTR other) const {
  const unsigned char* a = reinterpret_cast<const unsigned char*>(m_text.c_str());
  const unsigned char* b = reinterpret_cast<const unsigned char*>(other ? other : "");
  for (;; ++a, ++b) {
    const int difference = std::toupper(*a) - std::toupper(*b);
    // Equal characters that are both the terminator mean the strings ended together.
    if (difference != 0 || *a == '\0') return difference;
  }
}

CString CString::FolderPart() const {
  const size_t separator = m_text.find_last_of('\\');
  // "C:\a\b.txt" gives "C:\a"; a bare name gives an empty string.
  return separator == std::string::npos ? CString() : CString(m_text.substr(0, separator));
}
