#include "RunOutcome.h"

#include "CliTexts.h"
#include "ExitCodes.h"
#include "OtherWindows.h"
#include "ShapeDetail.h"
#include "StatusLine.h"
#include "logon/LogonCommands.h"
#include "logon/ShownAtLogon.h"

using logon::LogonResult;
using logon::Outcome;
using logon::Refusal;

namespace {

int ExitCodeOf(const LogonResult& result) {
  switch (result.outcome) {
    case Outcome::Done: return kExitDone;
    case Outcome::NothingToDo: return kExitNoFirstImage;
    case Outcome::Refused:
      if (result.refusal == Refusal::TooLarge) return kExitImageTooLarge;
      if (result.refusal == Refusal::Unreadable) return kExitImageUnreadable;
      if (result.refusal == Refusal::NotAJpeg || result.refusal == Refusal::NotAnImage) return kExitImageNotAJpeg;
      if (result.refusal == Refusal::NoFittingCopy) {
        return result.fitting == FittingCopyResult::NothingFits ? kExitImageTooLarge : kExitFileOperationFailed;
      }
      return kExitImageNameUnusable;
    case Outcome::FileStepFailed:
      return result.failedStep == logon::FileStep::FirstImageMissing ? kExitNoFirstImage : kExitFileOperationFailed;
    case Outcome::SwitchNotSet: return kExitSwitchNotSet;
  }
  return kExitFileOperationFailed;
}

// From the decision the line tells, as Windows 7 would show it: 11 a file
// of the backgrounds folder, 12 Windows' own although the file it would
// take is there, 10 none there. Where the logon screen does not read the
// folder, ToldOnThisWindows makes an 11 a 15.
int StatusCode(const logon::StatusFacts& facts) {
  const logon::LogonScreenImage shown = logon::ShownByWindows7(facts);
  if (!shown.file.IsEmpty()) return kExitStatusCustomImage;
  return shown.imageInPlace ? kExitStatusStockImage : kExitStatusNoImage;
}

// The result box shows the code's meaning, its own detail and the code.
RunOutcome Told(int exitCode, const CString& detail, const CString& boxDetail) {
  RunOutcome outcome;
  outcome.exitCode = exitCode;
  outcome.detail = detail;
  outcome.boxText = ResultText(exitCode, boxDetail);
  outcome.boxDetail = boxDetail;
  outcome.boxCaption = kResultCaption;
  return outcome;
}

// Why a command stopped or what it left to say; empty when it ended as asked.
CString CommandDetail(const CommandEnd& end) {
  const LogonResult& result = end.result;
  if (result.outcome == Outcome::SwitchNotSet) {
    const DWORD switchValue = end.command == CliCommand::RestoreStock || end.windowsImage ? 0 : 1;
    return result.onlyPolicyNotSet ? PolicyDetail(switchValue)
                                   : SwitchDetail(end.is32BitWindows, logon::SwitchProgramFor(switchValue), result.switchProgramUnsafe);
  }
  if (result.outcome == Outcome::Done && result.alreadyActive &&
      (result.shapeFilesWritten > 0 || result.shapeSetFailed)) {
    // The image stayed, its shape set was made anew.
    return CString("Das Bild ist schon das aktive Hintergrundbild. ") + ShapeRecordDetail(result, false);
  }
  return ResultDetail(result);
}

RunOutcome CommandOutcomeOnWindows7(const CommandEnd& end) {
  const int exitCode = ExitCodeOf(end.result);
  const CString detail = CommandDetail(end);
  if (exitCode != kExitDone || !detail.IsEmpty()) return Told(exitCode, detail, detail);
  if (end.windowsImage) return Told(exitCode, kWindowsImageDetail, DoneDetail(CliCommand::RestoreStock));
  const CString done = DoneDetail(end.command);
  if (end.command != CliCommand::Install) return Told(exitCode, "", done);
  // An install that did its work: the fitting copy, then the shape files.
  const CString fitted = end.fitted.IsEmpty() ? CString() : end.fitted + ". ";
  return Told(exitCode, fitted + ShapeRecordDetail(end.result, end.noShapes),
              fitted + ShapeBoxDetail(end.result, done, end.noShapes));
}

// Where the logon screen does not read the backgrounds folder, an outcome
// that promises the image says so instead (OtherWindows.h).
RunOutcome ToldOnThisWindows(const RunOutcome& outcome, CliCommand command, const fw::WindowsVersion& windows) {
  const int exitCode = ExitCodeOnThisWindows(outcome.exitCode, command, windows);
  if (exitCode == outcome.exitCode) return outcome;
  const CString why = OtherWindowsDetail(windows);
  const CString detail = outcome.detail.IsEmpty() ? why : why + ". " + outcome.detail;
  return Told(exitCode, detail, detail);
}

// A file of the data folder that could not be written changes no exit code:
// the image work stands. The record, the event and the box say it.
RunOutcome WithUnwrittenFiles(RunOutcome outcome, const CommandEnd& end) {
  CString note;
  for (const auto& [unwritten, text] : {std::pair{end.stateFileNotWritten, kStateFileNotWrittenDetail},
                                        std::pair{end.result.imageMemoryNotWritten, kImageMemoryNotWrittenDetail}}) {
    if (unwritten) note = note.IsEmpty() ? CString(text) : note + ". " + text;
  }
  if (note.IsEmpty()) return outcome;
  outcome.detail = outcome.detail.IsEmpty() ? note : outcome.detail + ". " + note;
  outcome.boxNote = note;
  outcome.boxText = ResultText(outcome.exitCode, outcome.boxDetail, note);
  return outcome;
}

}  // namespace

RunOutcome BadUseOutcome(const CString& reason) {
  RunOutcome outcome;
  outcome.exitCode = kExitBadUse;
  outcome.detail = reason;
  outcome.boxText = BadUseText(reason);
  outcome.boxCaption = kCommandLineCaption;
  return outcome;
}

RunOutcome HelpOutcome() {
  RunOutcome outcome;
  outcome.exitCode = kExitDone;
  outcome.boxText = CommandLineHelpText();
  outcome.boxCaption = kCommandLineCaption;
  outcome.reported = false;
  return outcome;
}

RunOutcome StoppedOutcome(CliCommand command, int exitCode, const CString& detail) {
  RunOutcome outcome = Told(exitCode, detail, detail);
  outcome.reported = command != CliCommand::Status;
  return outcome;
}

RunOutcome StatusOutcome(const logon::StatusFacts& facts) {
  RunOutcome outcome = ToldOnThisWindows(Told(StatusCode(facts), "", ""), CliCommand::Status, facts.windows);
  outcome.output = StatusLine(outcome.exitCode, facts);
  outcome.reported = false;
  return outcome;
}

RunOutcome CommandOutcome(const CommandEnd& end) {
  // Windows' own image is what every Windows shows, as after /restore-stock.
  const CliCommand command = end.windowsImage ? CliCommand::RestoreStock : end.command;
  return WithUnwrittenFiles(ToldOnThisWindows(CommandOutcomeOnWindows7(end), command, end.windows), end);
}
