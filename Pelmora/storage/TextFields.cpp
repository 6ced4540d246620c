/*
 * Scans text by moving an index over the string and keeps no state between calls. Each function
 * tests the index against the size before it reads a character, so empty text gives false or an
 * empty list.
 */
#include "TextFields.h"

#include <climits>

namespace {

// White space as the "C" locale has it, whatever locale the process is in.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool ReadLeadingInt(const std::string& text, int& value) {
  size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size() || !IsDigit(text[i])) return false;
  // The magnitude, up to one past INT_MAX's for -2147483648.
  const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
  long long magnitude = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    magnitude = magnitude * 10 + (text[i] - '0');
    // Tested after each digit, so magnitude cannot overflow long long however many digits follow:
    // "2147483648" ends here, "-2147483648" passes.
    if (magnitude > limit) return false;
  }
  value = static_cast<int>(negative ? -magnitude : magnitude);
  return true;
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  size_t i = 0;
  while (true) {
    while (i < text.size() && IsSpace(text[i])) ++i;
    // Reached after the white space is skipped, so trailing blanks add no empty word.
    if (i == text.size()) return words;
    const size_t start = i;
    while (i < text.size() && !IsSpace(text[i])) ++i;
    words.push_back(text.substr(start, i - start));
  }
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    // Steps past the '\n': "a\n\nb" gives "a", "", "b", while "a\n" gives only "a".
    start = end + 1;
  }
  return lines;
}
