// The record of command-line runs: one line each in a text file in the data
// folder, which an administrator reads locally or through the admin share.
#pragma once

#include "storage/DataFolder.h"

#include <fw/String.h>

#include <string>
#include <vector>

// The first line of the record: the names of its tab-separated columns.
constexpr const char* kRunRecordHeader =
    "Zeit\tVersion\tKonto\tBefehlszeile\tDatei\tR\374ckgabewert\tBedeutung\tDetail";

// The columns of a run's line after its time, each as written: the
// program's version, the account, the command line (the arguments as given,
// or the dialog's command), the full path of the file (or "-"), the exit
// code, its meaning and the detail. Every column is escaped as RecordField.h
// says, so that each run stays one line of eight columns, and an empty one
// reads "-" (cmd's "for /f" would skip it). The run's event carries the same
// columns as its strings.
std::vector<std::string> RunColumns(const CString& commandLine, const CString& file, int exitCode,
                                    const CString& detail);

// Appends one line under the header: the local time with its UTC offset,
// then the columns, tab-separated in the header's order. Past about 64 KB
// the oldest lines go, the header stays first, so the file never grows
// without bound. Without a trusted data folder no record is kept. False when
// the data folder is trusted but the line could not be written; the run's
// result stays as it is, and the run says so.
bool AppendRunRecord(const std::vector<std::string>& columns);
