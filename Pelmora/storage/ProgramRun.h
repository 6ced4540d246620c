// Starting the helper programs (the switch programs, the restart) and
// waiting for them to end.
#pragma once

#include <fw/WinApi.h>

#include <optional>

// Starts the program at this path with the shell's "open" verb and the
// parameters (or none), no owner window, no working folder, shown normally,
// and waits up to timeoutMs for it to end. True when it started, ended in
// time and reported exit code 0. A program still running at the time-out is
// left running.
bool RunProgramAndWait(LPCSTR path, LPCSTR parameters, DWORD timeoutMs);

// The same start and wait; the program's exit code when it started and
// ended in time, none otherwise.
std::optional<DWORD> RunProgramForExitCode(LPCSTR path, LPCSTR parameters, DWORD timeoutMs);
