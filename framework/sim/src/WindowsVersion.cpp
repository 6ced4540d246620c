// The simulated face of fw/WindowsVersion.h: the machine's version
// (Windows 7 SP1 after Reset).
#include <fw/WindowsVersion.h>

#include "State.h"

using namespace sim::detail;

namespace fw {

WindowsVersion RunningWindowsVersion() { return {Sim().windowsMajor, Sim().windowsMinor, Sim().windowsBuild}; }

}  // namespace fw
