// What a windowed program run from a script has around it: a person who can
// see its boxes or not, and the standard output it was started with.
#pragma once

#include <fw/WinApi.h>

#include <string>

namespace fw {

// True when the program runs on a window station that a person sees (the
// logged-on user's desktop). False for a service, for LocalSystem running a
// start-up script, for a scheduled task with no one logged on: a box shown
// there waits for a click that never comes.
bool HasVisibleDesktop();

// Writes the text to the standard output the program was given: a file or
// pipe it was redirected to, otherwise the console of the process that
// started it. Nothing (false) when there is neither.
bool WriteStandardOutput(const std::string& text);

}  // namespace fw
