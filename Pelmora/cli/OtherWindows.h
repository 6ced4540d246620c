// A run on a Windows whose logon screen does not read the backgrounds folder
// (Vista, 8, 8.1, 10, 11): the files are put in place all the same, as a
// logon replacement that imitates Windows 7 may read them, but the run must
// not say that the image will appear.
#pragma once

#include "CommandLineInfo.h"

#include <fw/String.h>
#include <fw/WindowsVersion.h>

// 15 (kExitOtherWindows) for what would promise the image at the next
// logon there: 0 of /install and /restore-first, 11 of /status. Every
// other code stays: a refusal or failure keeps its own (it says what to
// mend first), /restore-stock's 0 is true on every Windows (its own image
// shows), and 10 and 12 of /status say that no image of ours shows.
int ExitCodeOnThisWindows(int exitCode, CliCommand command, const fw::WindowsVersion& windows);

// Why, for the record and the box: the version the kernel reports.
CString OtherWindowsDetail(const fw::WindowsVersion& windows);
