/*
 * Runs a line through the command interpreter, returning system's result unchanged.
 */
#include <fw/CommandLine.h>

#include <cstdlib>

namespace fw {

int RunCommandLine(LPCSTR commandLine) { return std::system(commandLine); }

}  // namespace fw
