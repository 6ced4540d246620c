// A dialog command's event in the Application log: the same code, level and
// columns as the command line gives the same result.
#include "PelmoraDlg.h"

#include "cli/CliTexts.h"
#include "cli/ExitCodes.h"
#include "cli/RunEvent.h"
#include "cli/RunOutcome.h"
#include "cli/RunRecord.h"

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
  if (!event.busy && !event.result) return;
  RunOutcome outcome;
  if (event.busy) {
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
