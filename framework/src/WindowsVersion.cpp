#include <fw/WindowsVersion.h>

namespace fw {

WindowsVersion KernelVersion(RtlGetVersionFunction getVersion) {
  RTL_OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof(info);
  // A status other than 0 (STATUS_SUCCESS) leaves the structure unfilled.
  if (getVersion == nullptr || getVersion(&info) != 0) return {};
  return {info.dwMajorVersion, info.dwMinorVersion, info.dwBuildNumber};
}

}  // namespace fw
