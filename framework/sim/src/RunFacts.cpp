// The simulated face of fw/RunFacts.h: the clock's local time with the
// machine's offset, the version of the loaded resource script, the
// machine's account, the arguments set for the run, and Wine's (English)
// texts for the error numbers a file open reports.
#include <fw/RunFacts.h>

#include "State.h"

#include <cstdio>
#include <cstdlib>

using namespace sim::detail;

namespace fw {

std::string LocalTimeWithOffset() {
  const SYSTEMTIME t = ClockTime(Sim().now);
  const int offset = Sim().utcOffsetMinutes;
  char text[40];
  std::snprintf(text, sizeof(text), "%04u-%02u-%02uT%02u:%02u:%02u%c%02d:%02d", t.wYear, t.wMonth, t.wDay, t.wHour,
                t.wMinute, t.wSecond, offset < 0 ? '-' : '+', std::abs(offset) / 60, std::abs(offset) % 60);
  return text;
}

std::string ProgramVersion() { return Sim().resources.fileVersion; }

std::string AccountName() { return Sim().account; }

std::string RunningUserSid() {
  // PC042\Admin, the machine's own administrator, unless it runs as LocalSystem.
  return RunsAsLocalSystem() ? "S-1-5-18" : "S-1-5-21-1004336348-1177238915-682003330-500";
}

bool RunsAsLocalSystem() { return Upper(Sim().account) == "NT AUTHORITY\\SYSTEM"; }

std::string ArgumentsAsGiven() {
  // As a shell would pass them: an argument with a blank (or none at all) in quotes.
  std::string line;
  for (const std::string& argument : Sim().commandLine) {
    if (!line.empty()) line += ' ';
    const bool quoted = argument.empty() || argument.find_first_of(" \t") != std::string::npos;
    line += quoted ? "\"" + argument + "\"" : argument;
  }
  return line;
}

bool CommandLineFitsCodePage() { return Sim().commandLineFitsCodePage; }

std::string SystemErrorText(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND: return "File not found.";
    case ERROR_PATH_NOT_FOUND: return "Path not found.";
    case ERROR_ACCESS_DENIED: return "Access denied.";
    case ERROR_SHARING_VIOLATION: return "Sharing violation.";
    case ERROR_NOT_SUPPORTED: return "Not supported.";
    case ERROR_BAD_NETPATH: return "Network path not found.";
    case ERROR_STOPPED_ON_SYMLINK: return "The create operation stopped after reaching a symbolic link.";
    case ERROR_TIMEOUT: return "This operation returned because the timeout period expired.";
    default: return std::string();
  }
}

}  // namespace fw
