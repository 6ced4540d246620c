// The program's data folder, laid out by the installation; the same on both
// kinds of Windows.
#pragma once

constexpr const char* kStateFile = "C:\\ProgramData\\Bild Windows-Dovuzovaz ZORVAN\\OEM-Bild";
constexpr const char* kPlaceholderImage = "C:\\ProgramData\\Bild Windows-Dovuzovaz ZORVAN\\dummy.jpg";
constexpr const char* kSwitchProgram1 = "C:\\ProgramData\\Bild Windows-Dovuzovaz ZORVAN\\Tesmar1.exe";
constexpr const char* kSwitchProgram0 = "C:\\ProgramData\\Bild Windows-Dovuzovaz ZORVAN\\Tesmar0.exe";

// The folder itself, checked before anything in it is used (DataFolderTrust.h).
constexpr const char* kDataFolder = "C:\\ProgramData\\Bild Windows-Dovuzovaz ZORVAN";
// Which shape files of the backgrounds folder are Pelmora's own: name and content digest.
constexpr const char* kShapeRecordFile = "C:\\ProgramData\\Bild Windows-Dovuzovaz ZORVAN\\Formbilder";
// The record of command-line runs, one line each (cli/RunRecord.h).
constexpr const char* kRunRecordFile = "C:\\ProgramData\\Bild Windows-Dovuzovaz ZORVAN\\Pelmora.log";
