// The form of every message box text of the program.
#pragma once

#include <fw/String.h>

#include <initializer_list>
#include <vector>

// Pads every line with spaces to the width of the longest and ends each with
// a line feed, the last one included.
CString MessageText(std::initializer_list<CString> lines);
// The same for a text whose number of lines varies.
CString MessageText(const std::vector<CString>& lines);

// The width our own box texts are wrapped to, that of the system's own.
constexpr int kMessageWidth = 52;
// `text` broken at spaces into lines of at most `width` characters; a word
// longer than that (a path) stands alone on a longer line. An empty text
// gives no line.
std::vector<CString> WrappedLines(const CString& text, int width = kMessageWidth);
