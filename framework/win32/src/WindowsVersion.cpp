/*
 * Gives KernelVersion the RtlGetVersion found in ntdll at run time, whose answer does not depend
 * on the manifest.
 */
#include <fw/WindowsVersion.h>

namespace fw {

WindowsVersion RunningWindowsVersion() {
  return KernelVersion(reinterpret_cast<RtlGetVersionFunction>(
      reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("ntdll.dll"), "RtlGetVersion"))));
}

}  // namespace fw
