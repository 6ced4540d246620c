// The background switch: the registry value that makes the logon screen show
// the image of the backgrounds folder (1) or the stock image (0).
#pragma once

#include <fw/WinApi.h>

#include <optional>

constexpr const char* kBackgroundSwitchKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Authentication\\LogonUI\\Background";
constexpr const char* kBackgroundSwitchValue = "OEMBackground";

// Opens or creates the key in the registry view of the running program and
// sets the value. False when the key cannot be opened (no value is written
// then) or the value cannot be set.
bool WriteBackgroundSwitch(DWORD value);

// The value as the logon screen reads it: in the native registry view, also
// from a 32-bit program on 64-bit Windows. None when the key or the value is
// absent, unreadable or not a DWORD.
std::optional<DWORD> ReadBackgroundSwitch();
