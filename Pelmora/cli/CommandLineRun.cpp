#include "CommandLineRun.h"

#include "CliTexts.h"
#include "ExitCodes.h"
#include "RunRecord.h"
#include "ShapeDetail.h"
#include "StatusLine.h"
#include "logon/LogonCommands.h"
#include "logon/SameImage.h"
#include "storage/CommandLock.h"
#include "storage/DataFolderTrust.h"
#include "storage/LogonFolders.h"
#include "storage/StateFile.h"
#include "storage/SystemKind.h"

#include <fw/Console.h>

using logon::LogonResult;
using logon::Outcome;
using logon::Refusal;

namespace {

// A deployment's runs at start-up may meet an administrator at the dialog
// or another script: a command takes a few seconds, the switch program up
// to 30 s on a slow machine, so half a minute lets a normal run finish.
constexpr DWORD kLockWaitMs = 30000;

// What a run ends with: its exit code, the few words the record adds, and
// the box shown without /quiet.
struct RunEnd {
  int exitCode;
  CString detail;
  CString boxText;
  LPCSTR caption;
  UINT boxType;
  CString output;  // for the standard output (/status)
};

int ExitCodeFor(const LogonResult& result) {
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

// The file work of the command, then (once it has taken effect) the switch,
// as the buttons do them; an image that is active already is only made sure
// of by the switch. fitted: what a fitting copy put in place holds.
LogonResult RunLogonCommand(const CPelmoraCommandLineInfo& commandLine, logon::Session& session, DWORD& switchValue,
                            CString& fitted) {
  const CliCommand command = commandLine.m_command;
  LogonResult files;
  switchValue = command == CliCommand::RestoreStock ? 0 : 1;
  if (command == CliCommand::Install) {
    logon::ChosenImage image;
    CFittingCopy copy;  // gone when the command is
    files = logon::CheckChosenImage(session, commandLine.m_strFile, image);
    const bool fittable = files.refusal == Refusal::TooLarge || files.refusal == Refusal::NotAJpeg;
    if (fittable && commandLine.m_bFit) files = logon::MakeFittingImage(session, commandLine.m_strFile, copy, image);
    if (files.outcome == Outcome::Done) files = logon::InstallUnlessActive(session, image);
    if (files.outcome == Outcome::Done && !files.alreadyActive && !copy.Content().empty()) {
      fitted = FittedCopyDetail(copy.Bytes(), copy.Size(), copy.Quality());
    }
  } else if (command == CliCommand::RestoreStock) {
    files = logon::RestoreStockFiles(session);
  } else {
    files = logon::RestoreFirstUnlessActive(session);
  }
  if (files.outcome != Outcome::Done) return files;
  LogonResult switched = logon::SetLogonSwitch(session, switchValue);
  switched.placeholderMissing = files.placeholderMissing;
  switched.placeholderUnsafe = files.placeholderUnsafe;
  switched.placeholderPlaced = files.placeholderPlaced;
  switched.alreadyActive = files.alreadyActive;
  switched.shapeFilesWritten = files.shapeFilesWritten;
  switched.shapeSetFailed = files.shapeSetFailed;
  switched.shapeFilesLeftInPlace = files.shapeFilesLeftInPlace;
  switched.shapeFilesStanding = files.shapeFilesStanding;
  return switched;
}

RunEnd Result(int exitCode, const CString& detail, const CString& boxDetail) {
  const bool failed = exitCode == kExitNotAdministrator || exitCode == kExitFileOperationFailed ||
                      exitCode == kExitSwitchNotSet || exitCode == kExitDataFolderUnsafe;
  const bool refused = (exitCode != kExitDone && exitCode < kExitStatusNoImage && !failed) || exitCode == kExitBusy;
  const UINT icon = failed ? MB_ICONERROR : refused ? MB_ICONEXCLAMATION : MB_ICONINFORMATION;
  return RunEnd{exitCode, detail, ResultText(exitCode, boxDetail), kResultCaption, static_cast<UINT>(MB_OK) | icon};
}

RunEnd RunCommand(const CPelmoraCommandLineInfo& commandLine, CCommandLock& lock) {
  if (!::IsUserAnAdmin()) return Result(kExitNotAdministrator, "", "");
  // Nothing from a folder that others could have filled: not even /status
  // goes on, so that an administrator learns of it.
  if (CheckedDataFolder() == DataFolderState::Unsafe) {
    const CString detail = DataFolderUnsafeDetail(CheckedDataFolderTrust());
    return Result(kExitDataFolderUnsafe, detail, detail);
  }

  const bool is32BitWindows = DetectSystemKind();
  if (lock.Take(is32BitWindows, kLockWaitMs) == CommandLockResult::Busy) {
    return Result(kExitBusy, kBusyDetail, kBusyDetail);
  }
  if (commandLine.m_command == CliCommand::Status) {
    RunEnd end = Result(StatusCode(logon::ReadLogonState(is32BitWindows)), "", "");
    end.output = StatusLine(end.exitCode, logon::ReadStatusFacts(is32BitWindows));
    return end;
  }

  // What every start prepares, as the notice dialog does before the buttons.
  bool savedImageFound = false;
  if (const std::optional<SystemPath> missing = PrepareLogonFolders(is32BitWindows, savedImageFound)) {
    const CString detail = CString("Der Ordner ") + SystemPathFor(true, *missing) + " fehlt";
    return Result(kExitFileOperationFailed, detail, detail);
  }
  logon::Session session;
  session.is32BitWindows = is32BitWindows;
  // A command line never has anyone to answer a shell window: as LocalSystem
  // from a start-up script it would hang the run, and with a user at the
  // screen a run of a deployment tool must not wait on a question either.
  session.fileSteps = FileStepWay::Kernel;
  session.writeShapeFiles = !commandLine.m_bNoShapes;
  ReadStateFile(session.firstImageSaved);

  DWORD switchValue = 1;
  CString fitted;
  const LogonResult result = RunLogonCommand(commandLine, session, switchValue, fitted);
  const int exitCode = ExitCodeFor(result);
  CString detail = ResultDetail(result);
  if (result.outcome == Outcome::SwitchNotSet) {
    detail = result.onlyPolicyNotSet ? PolicyDetail(switchValue)
                                     : SwitchDetail(is32BitWindows, logon::SwitchProgramFor(switchValue),
                                                    result.switchProgramUnsafe);
  }
  if (exitCode != kExitDone) return Result(exitCode, detail, detail);
  if (result.alreadyActive && (result.shapeFilesWritten > 0 || result.shapeSetFailed)) {
    // The image stayed, its shape set was made anew.
    detail = CString("Das Bild ist schon das aktive Hintergrundbild. ") + ShapeRecordDetail(result, false);
  }
  if (!detail.IsEmpty()) return Result(exitCode, detail, detail);
  const CString done = DoneDetail(commandLine.m_command);
  if (commandLine.m_command != CliCommand::Install) return Result(exitCode, detail, done);
  const CString shapes = ShapeRecordDetail(result, commandLine.m_bNoShapes);
  const CString box = ShapeBoxDetail(result, done);
  if (fitted.IsEmpty()) return Result(exitCode, shapes, box);
  return Result(exitCode, fitted + ". " + shapes, fitted + ". " + box);
}

}  // namespace

int RunCommandLine(const CPelmoraCommandLineInfo& commandLine) {
  // No critical-error box ("no disk in drive", a file that cannot be opened)
  // either: the call that met the error fails instead.
  ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  // Held from the first check through the record line.
  CCommandLock lock;
  RunEnd end;
  if (!commandLine.BadUse().IsEmpty()) {
    end = RunEnd{kExitBadUse, commandLine.BadUse(), BadUseText(commandLine.BadUse()), kCommandLineCaption,
                 MB_OK | MB_ICONEXCLAMATION};
  } else if (commandLine.m_command == CliCommand::Help) {
    end = RunEnd{kExitDone, "", CommandLineHelpText(), kCommandLineCaption, MB_OK | MB_ICONINFORMATION};
  } else {
    end = RunCommand(commandLine, lock);
  }
  // The record line is a file step too: a run that found another at work
  // leaves the record to it.
  bool recordFree = end.exitCode != kExitBusy;
  if (end.exitCode == kExitBadUse || commandLine.m_command == CliCommand::Help) {
    recordFree = lock.Take(DetectSystemKind(), kLockWaitMs) != CommandLockResult::Busy;
  }
  if (recordFree) AppendRunRecord(commandLine.m_strFile, end.exitCode, end.detail);
  // A box may stand for long: no other run waits for its click.
  lock.Release();
  if (!end.output.IsEmpty()) fw::WriteStandardOutput(end.output.Str());
  // Where no one sees the desktop, a box would wait for ever: the exit code
  // and the record say it all.
  if (!commandLine.m_bQuiet && fw::HasVisibleDesktop()) ::MessageBoxA(nullptr, end.boxText, end.caption, end.boxType);
  return end.exitCode;
}
