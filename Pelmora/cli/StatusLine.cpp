#include "StatusLine.h"

namespace {

constexpr const char* kMissing = "fehlt";

CString Number(std::optional<ULONGLONG> value) {
  if (!value) return kMissing;
  CString text;
  text.Format("%llu", *value);
  return text;
}

}  // namespace

CString StatusLine(int exitCode, const logon::StatusFacts& facts) {
  CString time = kMissing;
  std::optional<ULONGLONG> size;
  if (facts.activeImage) {
    const SYSTEMTIME& t = facts.activeImage->lastWriteUtc;
    time.Format("%04u-%02u-%02uT%02u:%02u:%02uZ", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
    size = facts.activeImage->size;
  }
  CString line;
  line.Format("status=%d\tbild=%s\tgroesse=%s\tzeit=%s\tOEMBackground=%s\tUseOEMBackground=%s\tformbilder=%d\r\n",
              exitCode, facts.activeImage ? "backgroundDefault.jpg" : kMissing, static_cast<LPCSTR>(Number(size)),
              static_cast<LPCSTR>(time), static_cast<LPCSTR>(Number(facts.switchValue)),
              static_cast<LPCSTR>(Number(facts.policyValue)), facts.shapeFiles);
  return line;
}
