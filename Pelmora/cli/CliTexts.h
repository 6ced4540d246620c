// The texts of a command-line run: the help box, the boxes of a run without
// /quiet, and the words of its record line.
#pragma once

#include "CommandLineInfo.h"
#include "logon/LogonResult.h"

#include <fw/Security.h>
#include <fw/String.h>

constexpr const char* kCommandLineCaption = "Befehlszeile...";
constexpr const char* kResultCaption = "Pelmora...";

// The /? box: the commands and the exit codes.
CString CommandLineHelpText();
// The arguments cannot be run: what is wrong, and where help is.
CString BadUseText(const CString& reason);

// Why a file step or a refusal stopped the command, a few German words, as
// the record line and the result box give it; empty for Done.
CString ResultDetail(const logon::LogonResult& result);

// Why the switch was not set: the switch program that failed on 64-bit
// Windows (notSafe: that was not started, since others could have changed
// it), the registry write on 32-bit Windows.
CString SwitchDetail(bool is32BitWindows, LPCSTR switchProgram, bool notSafe);
// Why the data folder is not used: what its check found of the folder, or
// the entry at one of Pelmora's names that is not its own (strayEntry).
CString DataFolderUnsafeDetail(fw::Trust trust, const std::string& strayEntry);
// Said in the result box when the record line could not be written.
constexpr const char* kRecordNotWrittenDetail = "Die Zeile im Protokoll Pelmora.log konnte nicht geschrieben werden";
// Said in the record, the event and the result box when a file of the data
// folder could not be written; the command's result stays as it is.
constexpr const char* kStateFileNotWrittenDetail = "Die Datei OEM-Bild im Datenordner konnte nicht geschrieben werden";
constexpr const char* kImageMemoryNotWrittenDetail =
    "Die Datei Bildkennung im Datenordner konnte nicht geschrieben werden";
// A run that found another Pelmora working for the whole wait.
constexpr const char* kBusyDetail = "Es wurde 30 Sekunden gewartet";
// The same for a dialog command, which waits a third of that.
constexpr const char* kDialogBusyDetail = "Es wurde 10 Sekunden gewartet";
// The switch was written, but the policy beside it was not set (value 1) or
// not removed (value 0): what the logon screen shows.
CString PolicyDetail(DWORD switchValue);
// What a fitting copy put in place holds: its size in bytes, its pixels and
// its JPEG quality (record and result box).
CString FittedCopyDetail(size_t bytes, fw::ImageSize size, int quality);
// /restore-first /or-stock where no first image was kept.
constexpr const char* kWindowsImageDetail = "Kein erstes Bild gespeichert; Windows zeigt wieder sein eigenes Bild";
// What a finished command has changed, for the result box.
CString DoneDetail(CliCommand command);

// The result box of a run without /quiet: the code's meaning, the detail
// (if any), a note apart (if any) and the code itself.
CString ResultText(int exitCode, const CString& detail, const CString& note = CString());
