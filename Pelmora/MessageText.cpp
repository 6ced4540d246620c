/*
 * Lays out message box texts: WrappedLines breaks a long text into lines, and MessageText pads a
 * list of lines to one width and joins them.
 */
#include "MessageText.h"

CString MessageText(const std::vector<CString>& lines) {
  int width = 0;
  for (const CString& line : lines) width = line.GetLength() > width ? line.GetLength() : width;
  CString text;
  for (const CString& line : lines) {
    text += line;
    for (int pad = line.GetLength(); pad < width; ++pad) text += ' ';
    text += '\n';
  }
  return text;
}

// The explicit vector selects the other overload; passing the list itself would call this function
// again without end.
CString MessageText(std::initializer_list<CString> lines) { return MessageText(std::vector<CString>(lines)); }

std::vector<CString> WrappedLines(const CString& text, int width) {
  std::vector<CString> lines;
  std::string line;
  const std::string& all = text.Str();
  size_t start = 0;
  while (start < all.size()) {
    size_t end = all.find(' ', start);
    if (end == std::string::npos) end = all.size();
    // Two spaces in a row enclose no word, so they shrink to one.
    if (end > start) {
      const std::string word = all.substr(start, end - start);
      // The 1 is the joining space: at width 52 a line of 46 still takes a word of 5, but not one
      // of 6.
      if (!line.empty() && line.size() + 1 + word.size() > static_cast<size_t>(width)) {
        lines.push_back(line);
        line.clear();
      }
      if (!line.empty()) line += ' ';
      line += word;
    }
    start = end + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}
