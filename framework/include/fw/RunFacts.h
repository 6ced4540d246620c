// What a record line says about the run itself: when, which program, whose
// account, which command line, and Windows' own words for an error.
#pragma once

#include <fw/WinApi.h>

#include <string>

namespace fw {

// The local time with its offset from UTC, ISO 8601 to the second:
// "2026-12-16T22:01:05+01:00" (summer time included in the offset).
std::string LocalTimeWithOffset();

// The file version the running program carries in its version resource,
// "1.0.0.2"; empty when it has none.
std::string ProgramVersion();

// The account the program runs under as DOMAIN\name ("NT AUTHORITY\SYSTEM"
// for LocalSystem, localised as Windows names it); empty when it cannot be
// told.
std::string AccountName();

// The SID of the account the program runs under, in string form
// ("S-1-5-18" for LocalSystem); empty when it cannot be told.
std::string RunningUserSid();

// True when the program runs as LocalSystem (by the account's SID, whatever
// its localised name).
bool RunsAsLocalSystem();

// The program's command line as it was given, without the program's own
// path: its arguments, quotes and spacing as typed.
std::string ArgumentsAsGiven();

// False when the command line as given holds a character that the ANSI code
// page has no place for: Windows handed the program another one instead
// (U+FF02, the full-width quotation mark, as a plain double quote, which
// moves where an argument ends), so the arguments are not what was given.
bool CommandLineFitsCodePage();

// Windows' text for an error number in the system's language, one line,
// without its final full stop's line end ("Das System kann die angegebene
// Datei nicht finden."); empty when Windows has none.
std::string SystemErrorText(DWORD error);

}  // namespace fw
