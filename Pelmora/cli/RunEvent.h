// The event of a command-line run or a dialog command in the Application
// log, where administrators of many machines collect what happened.
#pragma once

#include <fw/String.h>
#include <fw/WinApi.h>

#include <string>
#include <vector>

constexpr const char* kEventSource = "Pelmora";

// The event ID of an exit code (ExitCodes.h): 1000 + the code. Pelmora.exe's
// message table holds one message for each.
DWORD EventIdOf(int exitCode);

// Writes the event: its level as the exit code weighs (information, warning,
// error), the run's columns (RunColumns in RunRecord.h) as its strings, filed
// under the SID of the account that ran the command.
// Never stops or changes the command: returns what the record line adds
// when the event could not be written, empty when it was.
CString ReportRunEvent(int exitCode, const std::vector<std::string>& columns);
