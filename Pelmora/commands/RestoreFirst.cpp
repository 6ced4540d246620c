// "Erstes Hintergrundbild wiederherstellen": the image that was active before
// the first change becomes the active image again.
#include "PelmoraDlg.h"

#include "CommandTexts.h"

// FinishCommand and PutFirstImageBack's failure boxes may already have released the lock, and
// FinishCommand may have reported the event, so both closing calls must tolerate a repeat.
void CPelmoraDlg::OnRestoreFirst() {
  m_event = CommandEvent();
  m_event.command = CliCommand::RestoreFirst;
  if (!TakeCommandLock()) return ReportCommandEvent();
  HideOtherButtons(IDC_RESTORE_FIRST);
  if (PutFirstImageBack()) FinishCommand(1, kFirstPrompt, kShownFirstImage);
  m_commandLock.Release();
  ReportCommandEvent();
  ShowOtherButtons(IDC_RESTORE_FIRST);
  // Last, because it reads the logon state afresh, after the files and the switch have settled.
  MatchRestoreButtons();
}

bool CPelmoraDlg::PutFirstImageBack() {
  logon::Session session = LogonSession();
  const logon::LogonResult result = logon::RestoreFirstFiles(session);
  // Before the switch over the failed step, so the member follows the session on failure too.
  TakeOver(session);
  m_event.result = result;
  switch (result.failedStep) {
    case logon::FileStep::None:
      // Only Done lets the caller go on to the switch.
      return result.outcome == logon::Outcome::Done;
    case logon::FileStep::FirstImageMissing:
      ReportFailure(FirstImageMissingText());
      break;
    case logon::FileStep::DeleteOldImage:
      ReportFailure(OldImageNotDeletedText());
      break;
    default:
      ReportFailure(FirstImageNotRestoredText(result));
      break;
  }
  return false;
}
