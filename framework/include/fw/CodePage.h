// Text between the program's ANSI strings and the wide strings of Windows'
// "W" calls.
#pragma once

#include <optional>
#include <string>

namespace fw {

// The text in the ANSI code page, when each of its characters has a place of
// its own there, so that it converts back to exactly this text. nullopt
// otherwise: Windows would put a look-alike in the character's place (U+FF3C,
// the full-width backslash, as '\'), and the ANSI form would name something
// else.
std::optional<std::string> ExactAnsi(const std::wstring& text);

// ANSI text as wide characters, as Windows' "A" calls hand it on.
std::wstring WideFromAnsi(const std::string& text);

}  // namespace fw
