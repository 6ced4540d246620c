// The Windows the program runs on, as the kernel reports it: not bent by
// compatibility shims or by what the program's manifest declares.
#pragma once

#include <fw/WinApi.h>

namespace fw {

struct WindowsVersion {
  DWORD major = 0;
  DWORD minor = 0;
  DWORD build = 0;
};

// From ntdll's RtlGetVersion (GetVersionEx reports what the manifest allows:
// 6.2 on Windows 10 for a program that does not list it). All zero when it
// cannot be told.
WindowsVersion RunningWindowsVersion();

// ntdll's RtlGetVersion, as both faces hand it to KernelVersion.
using RtlGetVersionFunction = LONG(WINAPI*)(RTL_OSVERSIONINFOW*);

// The version getVersion reports, asked with the structure's size filled
// in; all zero when there is no such function or it reports a failure.
WindowsVersion KernelVersion(RtlGetVersionFunction getVersion);

}  // namespace fw
