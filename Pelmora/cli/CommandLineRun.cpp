#include "CommandLineRun.h"

#include "CliTexts.h"
#include "ExitCodes.h"
#include "RunOutcome.h"
#include "RunTelling.h"
#include "StoppedByError.h"
#include "logon/LogonCommands.h"
#include "logon/SameImage.h"
#include "logon/WindowsImage.h"
#include "storage/CommandLock.h"
#include "storage/DataFolderTrust.h"
#include "storage/LogonFolders.h"
#include "storage/StateFile.h"
#include "storage/SystemKind.h"

using logon::LogonResult;
using logon::Outcome;
using logon::Refusal;

namespace {

// The file work of the command, then (once it has taken effect) the switch,
// as the buttons do them; an image that is active already is only made sure
// of by the switch.
CommandEnd RunLogonCommand(const CPelmoraCommandLineInfo& commandLine, logon::Session& session) {
  CommandEnd end;
  end.command = commandLine.m_command;
  end.is32BitWindows = session.is32BitWindows;
  end.noShapes = commandLine.m_bNoShapes;
  end.windows = fw::RunningWindowsVersion();
  LogonResult& files = end.result;
  if (end.command == CliCommand::Install) {
    logon::ChosenImage image;
    CFittingCopy copy;  // gone when the command is
    files = logon::CheckChosenImage(session, commandLine.m_strFile, image);
    const bool fittable = files.refusal == Refusal::TooLarge || files.refusal == Refusal::NotAJpeg;
    if (fittable && commandLine.m_bFit) files = logon::MakeFittingImage(session, commandLine.m_strFile, copy, image);
    if (files.outcome == Outcome::Done) files = logon::InstallUnlessActive(session, image);
    if (files.outcome == Outcome::Done && !files.alreadyActive && !copy.Content().empty()) {
      end.fitted = FittedCopyDetail(copy.Bytes(), copy.Size(), copy.Quality());
    }
  } else if (end.command == CliCommand::RestoreStock) {
    files = logon::RestoreStockFiles(session);
  } else {
    files = logon::RestoreFirstUnlessActive(session);
    if (commandLine.m_bOrStock && logon::NoFirstImageKept(files)) {
      files = logon::RestoreWindowsImageFiles(session);
      end.windowsImage = true;
    }
  }
  if (files.outcome != Outcome::Done) return end;
  const bool stock = end.command == CliCommand::RestoreStock || end.windowsImage;
  LogonResult switched = logon::SetLogonSwitch(session, stock ? 0 : 1);
  switched.placeholderMissing = files.placeholderMissing;
  switched.placeholderUnsafe = files.placeholderUnsafe;
  switched.placeholderPlaced = files.placeholderPlaced;
  switched.alreadyActive = files.alreadyActive;
  switched.shapeFilesWritten = files.shapeFilesWritten;
  switched.shapeSetFailed = files.shapeSetFailed;
  switched.shapeFilesLeftInPlace = files.shapeFilesLeftInPlace;
  switched.shapeFilesStanding = files.shapeFilesStanding;
  switched.imageMemoryNotWritten = files.imageMemoryNotWritten;
  end.result = switched;
  return end;
}

// Asks the logic once and returns what the run ends with.
RunOutcome RunCommand(const CPelmoraCommandLineInfo& commandLine, CCommandLock& lock) {
  const CliCommand command = commandLine.m_command;
  if (!commandLine.BadUse().IsEmpty()) return BadUseOutcome(commandLine.BadUse());
  if (command == CliCommand::Help) return HelpOutcome();
  if (!::IsUserAnAdmin()) return StoppedOutcome(command, kExitNotAdministrator, "");
  // Nothing from a folder that others could have filled: not even /status
  // goes on, so that an administrator learns of it.
  if (CheckedDataFolder() == DataFolderState::Unsafe) {
    return StoppedOutcome(command, kExitDataFolderUnsafe, DataFolderUnsafeDetail(CheckedDataFolderTrust(), CheckedDataFolderStrayEntry()));
  }

  const bool is32BitWindows = DetectSystemKind();
  if (lock.Take(is32BitWindows, kRunLockWaitMs) == CommandLockResult::Busy) {
    return StoppedOutcome(command, kExitBusy, kBusyDetail);
  }
  if (command == CliCommand::Status) {
    return StatusOutcome(logon::ReadStatusFacts(is32BitWindows));
  }

  // What every start prepares, as the notice dialog does before the buttons.
  bool savedImageFound = false;
  bool stateFileWritten = true;
  if (const std::optional<SystemPath> missing = PrepareLogonFolders(is32BitWindows, savedImageFound, &stateFileWritten)) {
    return StoppedOutcome(command, kExitFileOperationFailed,
                          CString("Der Ordner ") + SystemPathFor(true, *missing) + " fehlt");
  }
  logon::Session session;
  session.is32BitWindows = is32BitWindows;
  // A command line never has anyone to answer a shell window: as LocalSystem
  // from a start-up script it would hang the run, and with a user at the
  // screen a run of a deployment tool must not wait on a question either.
  session.fileSteps = FileStepWay::Kernel;
  session.writeShapeFiles = !commandLine.m_bNoShapes;
  session.noShapeSet = commandLine.m_bNoShapes;
  ReadStateFile(session.firstImageSaved);
  CommandEnd end = RunLogonCommand(commandLine, session);
  end.stateFileNotWritten = !stateFileWritten;
  return CommandOutcome(end);
}

}  // namespace

int RunCommandLine(const CPelmoraCommandLineInfo& commandLine) {
  // No critical-error box ("no disk in drive", a file that cannot be opened)
  // either: the call that met the error fails instead.
  ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  // Held from the first check through the record line.
  CCommandLock lock;
  // An exception ends the command, not the program: the runtime's abort
  // would end with code 3, which means "too large", and tell nothing.
  RunOutcome outcome;
  try {
    outcome = RunCommand(commandLine, lock);
  } catch (...) {
    outcome = StoppedOutcome(commandLine.m_command, kExitStoppedByError, StoppedByErrorDetail(std::current_exception()));
    outcome.reported = true;
  }
  try {
    return TellRun(outcome, commandLine, lock);
  } catch (...) {
    lock.Release();
    return kExitStoppedByError;
  }
}
