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

CString MessageText(std::initializer_list<CString> lines) { return MessageText(std::vector<CString>(lines)); }
