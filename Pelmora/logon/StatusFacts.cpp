/*
 * Gathers what the logon decision needs: the switch and policy values, the Windows version, the
 * screen size and the state of the image files. ReadStatusFacts asks ShapeNameForScreen which
 * shape file matters, then has JudgeLogonFile examine that one and the default image. A fact that
 * cannot be had keeps its empty or false default, so one failure does not stop the rest.
 */
#include "StatusFacts.h"

#include "BackgroundSwitch.h"
#include "ShownAtLogon.h"
#include "image/JpegFitting.h"
#include "image/JpegStructure.h"
#include "storage/ShapeRecord.h"
#include "storage/SystemPaths.h"

#include <fw/Digest.h>
#include <fw/HeldFile.h>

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
  // A text shorter than the prefix ends the loop at its terminator, which differs from the prefix
  // character, so nothing past its end is read.
  for (; *prefix != '\0'; ++text, ++prefix) {
    if (std::tolower(static_cast<unsigned char>(*text)) != std::tolower(static_cast<unsigned char>(*prefix))) {
      return false;
    }
  }
  return true;
}

// Read once through a held handle, no further than shows it too large. A
// file that is there but cannot be read is still there: its size, from the
// attributes, may show it too large all the same.
StatusFacts::LogonFile JudgeLogonFile(LPCSTR path, const std::string& ownDigest) {
  StatusFacts::LogonFile judged;
  fw::FileFacts attributes;
  if (!fw::ReadFileFacts(path, attributes)) return judged;
  judged.present = true;
  fw::CHeldFile file;
  std::string bytes;
  // One byte over the limit is enough to prove the file too large without loading all of it.
  if (!file.Open(path) || !file.Read(kLogonImageLimit + 1, bytes)) {
    judged.tooLarge = attributes.size > kLogonImageLimit;
    return judged;
  }
  judged.readable = true;
  judged.tooLarge = bytes.size() > kLogonImageLimit;
  judged.jpeg = JpegReachesItsEnd(bytes);
  // A file over the limit was read only in part, so its digest would mean nothing. An empty digest
  // stands for no record entry and never matches.
  judged.own = !judged.tooLarge && !ownDigest.empty() && fw::Sha256Hex(bytes) == ownDigest;
  return judged;
}

}  // namespace

bool IsShapeFileName(LPCSTR name) {
  if (!StartsWithNoCase(name, "background")) return false;
  const char* at = Digits(name + std::strlen("background"));
  if (at == nullptr || (*at != 'x' && *at != 'X')) return false;
  at = Digits(at + 1);
  // The match guarantees four characters, so at[4] exists; it must be the end, which refuses
  // "background1360x768.jpg.bak".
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

  facts.windows = fw::RunningWindowsVersion();
  facts.screen = {static_cast<UINT>(::GetSystemMetrics(SM_CXSCREEN)), static_cast<UINT>(::GetSystemMetrics(SM_CYSCREEN))};
  // Without a name for this ratio, screenShapeFile stays not present and ShownByWindows7 falls
  // back to defaultImage.
  if (LPCSTR shapeName = ShapeNameForScreen(facts.screen)) {
    const ShapeRecord own = ReadShapeRecord();
    const auto entry = own.find(shapeName);
    const CString path = CString(SystemPathFor(is32BitWindows, SystemPath::BackgroundsFolderWithSeparator)) + shapeName;
    facts.screenShapeFile = JudgeLogonFile(path, entry == own.end() ? std::string() : entry->second);
  }
  facts.defaultImage = JudgeLogonFile(SystemPathFor(is32BitWindows, SystemPath::ActiveImage), std::string());
  return facts;
}

}  // namespace logon
