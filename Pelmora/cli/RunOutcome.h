// What a command-line run ends with, decided once from what the logic
// returned. RunTelling.h tells it on every channel; the dialog's commands
// take their events' code and detail from here too.
#pragma once

#include "CommandLineInfo.h"
#include "logon/LogonResult.h"
#include "logon/StatusFacts.h"

#include <fw/String.h>
#include <fw/WindowsVersion.h>

struct RunOutcome {
  int exitCode = 0;   // ExitCodes.h; its meaning comes with it
  CString detail;     // the record's and the event's last column; empty: nothing to add
  CString boxText;    // the box shown without /quiet
  CString boxDetail;  // what the result box adds to the code's meaning
  CString boxNote;    // said apart in the result box: a file of the data folder not written
  LPCSTR boxCaption = "";
  CString output;     // for the standard output (/status); empty: nothing
  bool reported = true;  // an event is written (not for /status and /?)
};

// What a command's file work and switch returned, with what its telling
// needs besides.
struct CommandEnd {
  CliCommand command = CliCommand::None;
  logon::LogonResult result;
  bool is32BitWindows = false;
  bool noShapes = false;  // /noshapes was given
  // /restore-first /or-stock found no first image: Windows' own image took
  // the place of Pelmora's, the switch was set to 0
  bool windowsImage = false;
  CString fitted;         // what a fitting copy put in place holds; empty for none
  bool stateFileNotWritten = false;  // the start's state file (OEM-Bild) could not be written
  fw::WindowsVersion windows{6, 1, 7601};  // as the kernel reports it (OtherWindows.h)
};

// The arguments cannot be run (code 1).
RunOutcome BadUseOutcome(const CString& reason);
// The /? box.
RunOutcome HelpOutcome();
// The run stopped before its command: not an administrator, an unsafe data
// folder, another Pelmora at work, a logon-background folder missing.
// /status writes no event for it either.
RunOutcome StoppedOutcome(CliCommand command, int exitCode, const CString& detail);
// /status's answer and its line for the standard output, both from what
// the logon screen will show (ShownAtLogon.h).
RunOutcome StatusOutcome(const logon::StatusFacts& facts);
// An install or a restore, from what its file work and switch returned.
RunOutcome CommandOutcome(const CommandEnd& end);
