// Reading the data folder's small text files: a number, words, lines.
// Plain loops, not the standard streams: an istringstream alone brings
// several hundred kilobytes of locale code into the program.
#pragma once

#include <string>
#include <vector>

// The decimal number at the start of text, after white space, read as
// stream extraction into an int reads it ("+7", "12abc" -> 12). False, and
// value unchanged, when there is none or it does not fit an int.
bool ReadLeadingInt(const std::string& text, int& value);

// The words of text, as separated by white space (space, \t, \n, \v, \f, \r).
std::vector<std::string> Words(const std::string& text);

// The lines of text, each without its '\n' (a '\r' stays); a last line
// without one counts, an empty text has none.
std::vector<std::string> Lines(const std::string& text);
