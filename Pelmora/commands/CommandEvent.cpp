// A dialog command's event in the Application log: the same code, level and
// columns as the command line gives the same result.
#include "PelmoraDlg.h"

#include "cli/CliTexts.h"
#include "cli/ExitCodes.h"
#include "cli/RunEvent.h"
#include "cli/RunOutcome.h"
#include "cli/RunRecord.h"
#include "cli/StoppedByError.h"
#include "CommandTexts.h"
#include "MessageText.h"

namespace {

// What the event's command-line column names for a button.
const char* DialogCommandName(CliCommand command) {
  switch (command) {
    case CliCommand::Install: return "Dialog: Bild ausw\344hlen";
    case CliCommand::RestoreFirst: return "Dialog: Erstes Hintergrundbild wiederherstellen";
    case CliCommand::RestoreStock: return "Dialog: Original Windows Hintergrundbild wiederherstellen";
    case CliCommand::Status:
    case CliCommand::Help:
    case CliCommand::None: break;
  }
  return "Dialog";
}

}  // namespace

void CPelmoraDlg::ReportCommandEvent() {
  const CommandEvent event = m_event;
  m_event = CommandEvent();
  if (!event.busy && !event.result && event.stoppedByError.IsEmpty()) return;
  RunOutcome outcome;
  if (!event.stoppedByError.IsEmpty()) {
    outcome = StoppedOutcome(event.command, kExitStoppedByError, event.stoppedByError);
  } else if (event.busy) {
    outcome = StoppedOutcome(event.command, kExitBusy, kDialogBusyDetail);
  } else {
    CommandEnd end;
    end.command = event.command;
    end.result = *event.result;
    end.is32BitWindows = m_bIs32BitWindows;
    end.fitted = event.fitted;
    end.windows = fw::RunningWindowsVersion();
    outcome = CommandOutcome(end);
  }
  // The dialog has no record line to say that the event failed.
  ReportRunEvent(outcome.exitCode,
                 RunColumns(DialogCommandName(event.command), event.file, outcome.exitCode, outcome.detail));
}

void CPelmoraDlg::OnHandlerException(const std::exception_ptr& error) {
  m_commandLock.Release();
  // Only a command not yet told has something to tell; the other handlers only show.
  if (m_event.command == CliCommand::None) return;
  m_event.stoppedByError = StoppedByErrorDetail(error);
  ReportCommandEvent();
  MessageBox(MessageText({"Der Befehl wurde unerwartet abgebrochen.", "",
                          "Bitte pr\374fen Sie, welches Hintergrundbild jetzt",
                          "eingestellt ist, und versuchen Sie es noch einmal."}),
             kFailureCaption, MB_OK | MB_ICONERROR);
  for (const int id : {IDC_CHOOSE_IMAGE, IDC_RESTORE_FIRST, IDC_HELP_FIRST, IDC_RESTORE_STOCK, IDC_HELP_STOCK, IDOK}) {
    GetDlgItem(id)->ShowWindow(SW_SHOWNORMAL);
  }
  MatchRestoreButtons();
}
