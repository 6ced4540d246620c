// The one place where a command-line run's outcome is told, on every
// channel: the event, the record line, the standard output, the box, and
// the exit code it returns.
#pragma once

#include "CommandLineInfo.h"
#include "RunOutcome.h"
#include "storage/CommandLock.h"

// A deployment's runs at start-up may meet an administrator at the dialog
// or another script: a command takes a few seconds, the switch program up
// to 30 s on a slow machine, so half a minute lets a normal run finish.
constexpr DWORD kRunLockWaitMs = 30000;

// Tells the outcome and returns its exit code. The event comes first (a
// failure to write it is said in the record line), then the record line
// (under the lock: a bad use or /? takes it for that), then the lock goes,
// then the standard output and, without /quiet and where someone sees the
// desktop, the box.
int TellRun(const RunOutcome& outcome, const CPelmoraCommandLineInfo& commandLine, CCommandLock& lock);
