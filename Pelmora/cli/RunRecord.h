// The record of command-line runs: one line each in a text file in the data
// folder, which an administrator reads locally or through the admin share.
#pragma once

#include <fw/String.h>

constexpr const char* kRunRecordFile = "C:\\ProgramData\\Bild Windows-Dovuzovaz ZORVAN\\Pelmora.log";

// Appends "<date> <time>\t<command>\t<file or ->\t<exit code> <meaning>[: detail]"
// with the local time; the command, the file and the detail escaped as
// RecordField.h says, so that each run stays one line. Past about 64 KB the oldest lines go, so the file
// never grows without bound. A record that cannot be written (no data
// folder, no right to write) is left out; the run's result stays as it is.
void AppendRunRecord(const CString& command, const CString& file, int exitCode, const CString& detail);
