#include "RunEvent.h"

#include "ExitCodes.h"

#include <fw/EventLog.h>
#include <fw/RunFacts.h>

namespace {

constexpr DWORD kFirstEventId = 1000;

fw::EventLevel LevelOf(int exitCode) {
  switch (KindOfExitCode(exitCode)) {
    case ExitCodeKind::Failed: return fw::EventLevel::Error;
    case ExitCodeKind::Refused: return fw::EventLevel::Warning;
    case ExitCodeKind::Done: break;
  }
  return fw::EventLevel::Information;
}

}  // namespace

DWORD EventIdOf(int exitCode) { return kFirstEventId + static_cast<DWORD>(exitCode); }

CString ReportRunEvent(int exitCode, const std::vector<std::string>& columns) {
  // The account's SID is filed with the event: anyone may write under the
  // source, but not as the account that ran the command.
  const DWORD error =
      fw::ReportApplicationEvent(kEventSource, LevelOf(exitCode), EventIdOf(exitCode), columns, fw::RunningUserSid());
  if (error == 0) return CString();
  CString note;
  note.Format("Kein Ereignis im Anwendungsprotokoll (Fehler %lu)", static_cast<unsigned long>(error));
  return note;
}
