#include "RunOutcome.h"

#include "CliTexts.h"
#include "ExitCodes.h"
#include "OtherWindows.h"
#include "ShapeDetail.h"
#include "StatusLine.h"
#include "logon/LogonCommands.h"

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

int StatusCode(const logon::LogonState& state) {
  if (!state.activeImage) return kExitStatusNoImage;
  return state.switchValue == DWORD{1} ? kExitStatusCustomImage : kExitStatusStockImage;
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
    const DWORD switchValue = end.command == CliCommand::RestoreStock ? 0 : 1;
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

RunOutcome StatusOutcome(const logon::LogonState& state, const logon::StatusFacts& facts) {
  RunOutcome outcome = ToldOnThisWindows(Told(StatusCode(state), "", ""), CliCommand::Status, facts.windows);
  outcome.output = StatusLine(outcome.exitCode, facts);
  outcome.reported = false;
  return outcome;
}

RunOutcome CommandOutcome(const CommandEnd& end) {
  return ToldOnThisWindows(CommandOutcomeOnWindows7(end), end.command, end.windows);
}
