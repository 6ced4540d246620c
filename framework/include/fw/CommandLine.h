// Runs a command line through the command interpreter (the C runtime's
// system()) and returns when the interpreter has ended.
#pragma once

#include <fw/WinApi.h>

namespace fw {

int RunCommandLine(LPCSTR commandLine);

}  // namespace fw
