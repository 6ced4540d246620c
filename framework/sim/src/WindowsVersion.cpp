// The simulated face of fw/WindowsVersion.h: the machine's version
// (Windows 7 SP1 after Reset), handed out as ntdll's RtlGetVersion would.
#include <fw/WindowsVersion.h>

#include "State.h"

using namespace sim::detail;

namespace fw {

namespace {

// STATUS_INVALID_PARAMETER for a structure of another size, as ntdll answers.
LONG WINAPI SimRtlGetVersion(RTL_OSVERSIONINFOW* info) {
  if (info->dwOSVersionInfoSize != sizeof(RTL_OSVERSIONINFOW)) return static_cast<LONG>(0xC000000D);
  info->dwMajorVersion = Sim().windowsMajor;
  info->dwMinorVersion = Sim().windowsMinor;
  info->dwBuildNumber = Sim().windowsBuild;
  return 0;
}

}  // namespace

WindowsVersion RunningWindowsVersion() { return KernelVersion(&SimRtlGetVersion); }

}  // namespace fw
