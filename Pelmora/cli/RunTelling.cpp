#include "RunTelling.h"

#include "CliTexts.h"
#include "ExitCodes.h"
#include "RunEvent.h"
#include "RunRecord.h"
#include "storage/SystemKind.h"

#include <fw/Console.h>
#include <fw/RunFacts.h>

#include <cstring>

namespace {

UINT BoxTypeOf(int exitCode) {
  switch (KindOfExitCode(exitCode)) {
    case ExitCodeKind::Failed: return MB_OK | MB_ICONERROR;
    case ExitCodeKind::Refused: return MB_OK | MB_ICONEXCLAMATION;
    case ExitCodeKind::Done: break;
  }
  return MB_OK | MB_ICONINFORMATION;
}

}  // namespace

int TellRun(const RunOutcome& outcome, const CPelmoraCommandLineInfo& commandLine, CCommandLock& lock) {
  const CString arguments = fw::ArgumentsAsGiven();
  CString detail = outcome.detail;
  if (outcome.reported) {
    const CString note =
        ReportRunEvent(outcome.exitCode, RunColumns(arguments, commandLine.m_strFile, outcome.exitCode, detail));
    if (!note.IsEmpty()) detail = detail.IsEmpty() ? note : detail + ". " + note;
  }
  // The record line is a file step too: a run that found another at work
  // leaves the record to it.
  bool recordFree = outcome.exitCode != kExitBusy;
  if (outcome.exitCode == kExitBadUse || commandLine.m_command == CliCommand::Help) {
    recordFree = lock.Take(DetectSystemKind(), kRunLockWaitMs) != CommandLockResult::Busy;
  }
  const bool recordWritten =
      !recordFree || AppendRunRecord(RunColumns(arguments, commandLine.m_strFile, outcome.exitCode, detail));
  // A box may stand for long: no other run waits for its click.
  lock.Release();
  if (!outcome.output.IsEmpty()) fw::WriteStandardOutput(outcome.output.Str());
  // Where no one sees the desktop, a box would wait for ever: the exit code
  // and the record say it all.
  if (!commandLine.m_bQuiet && fw::HasVisibleDesktop()) {
    CString boxText = outcome.boxText;
    if (!recordWritten && std::strcmp(outcome.boxCaption, kResultCaption) == 0) {
      const CString note = outcome.boxNote.IsEmpty() ? CString(kRecordNotWrittenDetail)
                                                     : outcome.boxNote + ". " + kRecordNotWrittenDetail;
      boxText = ResultText(outcome.exitCode, outcome.boxDetail, note);
    }
    ::MessageBoxA(nullptr, boxText, outcome.boxCaption, BoxTypeOf(outcome.exitCode));
  }
  return outcome.exitCode;
}
