// The background switch: the registry value that makes the logon screen show
// the image of the backgrounds folder (1) or the stock image (0), and the
// machine policy that keeps it in force.
#pragma once

#include <fw/WinApi.h>

#include <optional>

constexpr const char* kBackgroundSwitchKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Authentication\\LogonUI\\Background";
constexpr const char* kBackgroundSwitchValue = "OEMBackground";

// "Always use custom logon background": a change of theme sets the switch
// back to 0, but while this policy is 1 the logon screen keeps the image.
constexpr const char* kBackgroundPolicyKey = "SOFTWARE\\Policies\\Microsoft\\Windows\\System";
constexpr const char* kBackgroundPolicyValue = "UseOEMBackground";

// The exit codes of the switch programs: everything written; the switch not
// written; the switch written, but the policy beside it not set (1) or not
// removed (0).
constexpr DWORD kSwitchProgramDone = 0;
constexpr DWORD kSwitchProgramFailed = 1;
constexpr DWORD kSwitchProgramPolicyFailed = 2;

// What a write of the switch did, the value and the policy each.
struct BackgroundSwitchWrite {
  bool switchSet = false;
  bool policySet = false;  // set with 1, removed (or not there) with 0
  // The switch programs' exit code for this outcome.
  DWORD ExitCode() const {
    return !switchSet ? kSwitchProgramFailed : !policySet ? kSwitchProgramPolicyFailed : kSwitchProgramDone;
  }
};

// Opens or creates the switch's key in the registry view of the running
// program and sets the value; with 1 it also sets the policy to 1, with 0 it
// removes the policy (a policy that is not there counts as removed), so that
// the stock image can come back. Both are tried; says which took effect.
BackgroundSwitchWrite WriteBackgroundSwitch(DWORD value);

// The value as the logon screen reads it: in the native registry view, also
// from a 32-bit program on 64-bit Windows. None when the key or the value is
// absent, unreadable or not a DWORD.
std::optional<DWORD> ReadBackgroundSwitch();

// The policy beside it, read the same way.
std::optional<DWORD> ReadBackgroundPolicy();
