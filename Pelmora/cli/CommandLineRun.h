// A run from the command line: one command, no dialog, no progress sweep and
// never a restart; the result as the exit code, one line in the record, and
// (without /quiet) one message box.
#pragma once

#include "CommandLineInfo.h"

// Runs what the parsed arguments ask for and returns the exit code
// (ExitCodes.h). Bad use, and a start without administrator rights, change
// nothing.
int RunCommandLine(const CPelmoraCommandLineInfo& commandLine);
