#include "StatusFacts.h"

#include "BackgroundSwitch.h"
#include "storage/SystemPaths.h"

#include <cctype>
#include <cstring>

namespace logon {

namespace {

// Skips one or more digits; nullptr when there is none.
const char* Digits(const char* at) {
  if (!std::isdigit(static_cast<unsigned char>(*at))) return nullptr;
  while (std::isdigit(static_cast<unsigned char>(*at))) ++at;
  return at;
}

bool StartsWithNoCase(const char* text, const char* prefix) {
  for (; *prefix != '\0'; ++text, ++prefix) {
    if (std::tolower(static_cast<unsigned char>(*text)) != std::tolower(static_cast<unsigned char>(*prefix))) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool IsShapeFileName(LPCSTR name) {
  if (!StartsWithNoCase(name, "background")) return false;
  const char* at = Digits(name + std::strlen("background"));
  if (at == nullptr || (*at != 'x' && *at != 'X')) return false;
  at = Digits(at + 1);
  return at != nullptr && StartsWithNoCase(at, ".jpg") && at[4] == '\0';
}

StatusFacts ReadStatusFacts(bool is32BitWindows) {
  StatusFacts facts;
  fw::FileFacts image;
  if (fw::ReadFileFacts(SystemPathFor(is32BitWindows, SystemPath::ActiveImage), image)) facts.activeImage = image;
  facts.switchValue = ReadBackgroundSwitch();
  facts.policyValue = ReadBackgroundPolicy();
  for (const CString& name : fw::FileNamesIn(SystemPathFor(is32BitWindows, SystemPath::BackgroundsFolder))) {
    if (IsShapeFileName(name)) ++facts.shapeFiles;
  }
  return facts;
}

}  // namespace logon
