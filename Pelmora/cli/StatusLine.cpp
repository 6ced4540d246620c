/*
 * Turns facts gathered beforehand into the status line that scripts read. StatusLine formats the
 * image and registry values, then appends the text of LogonScreenFields, which opens with its own
 * tab, so the two formats join without a separator. A value that is not there still gets its key,
 * and scripts can count on the same fields each time.
 */
#include "StatusLine.h"

#include "logon/ShownAtLogon.h"

namespace {

constexpr const char* kMissing = "fehlt";

// An empty optional gives the missing word while a stored 0 gives "0", so a script can tell a
// switch set to 0 from one that is absent.
CString Number(std::optional<ULONGLONG> value) {
  if (!value) return kMissing;
  CString text;
  text.Format("%llu", *value);
  return text;
}

// A reason without a case here comes out as "-", the same as None, so a new enumerator needs its
// own word, free of spaces and tabs.
const char* ReasonWord(logon::NotShownBecause why) {
  switch (why) {
    case logon::NotShownBecause::OtherWindows: return "anderes-windows";
    case logon::NotShownBecause::SwitchOff: return "schalter-aus";
    case logon::NotShownBecause::NoImage: return "kein-bild";
    case logon::NotShownBecause::TooLarge: return "zu-gross";
    case logon::NotShownBecause::NotReadable: return "nicht-lesbar";
    case logon::NotShownBecause::NotAJpeg: return "kein-jpeg";
    case logon::NotShownBecause::ForeignShapeFile: return "fremdes-formbild";
    case logon::NotShownBecause::None: break;
  }
  return "-";
}

// What the logon screen will show, and why not the image in place.
CString LogonScreenFields(const logon::StatusFacts& facts) {
  const logon::LogonScreenImage shown = logon::ShownAtNextLogon(facts);
  CString fields;
  fields.Format("\tbildschirm=%ux%u\twindows=%lu.%lu.%lu\tanmeldebild=%s\tgrund=%s", facts.screen.width,
                facts.screen.height, static_cast<unsigned long>(facts.windows.major),
                static_cast<unsigned long>(facts.windows.minor), static_cast<unsigned long>(facts.windows.build),
                shown.file.IsEmpty() ? "windows-eigenes" : static_cast<LPCSTR>(shown.file), ReasonWord(shown.why));
  return fields;
}

}  // namespace

CString StatusLine(int exitCode, const logon::StatusFacts& facts) {
  // Without an active image both time and size stay missing, in step with the bild field.
  CString time = kMissing;
  std::optional<ULONGLONG> size;
  if (facts.activeImage) {
    const SYSTEMTIME& t = facts.activeImage->lastWriteUtc;
    time.Format("%04u-%02u-%02uT%02u:%02u:%02uZ", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
    size = facts.activeImage->size;
  }
  CString line;
  line.Format("status=%d\tbild=%s\tgroesse=%s\tzeit=%s\tOEMBackground=%s\tUseOEMBackground=%s\tformbilder=%d%s\r\n",
              exitCode, facts.activeImage ? "backgroundDefault.jpg" : kMissing, static_cast<LPCSTR>(Number(size)),
              static_cast<LPCSTR>(time), static_cast<LPCSTR>(Number(facts.switchValue)),
              static_cast<LPCSTR>(Number(facts.policyValue)), facts.shapeFiles,
              static_cast<LPCSTR>(LogonScreenFields(facts)));
  return line;
}
