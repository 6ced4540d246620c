// The logon-background places as the file system holds them natively (as a
// 64-bit program names them), whichever form the program used.
#pragma once

namespace native {

constexpr const char* kOobe = "C:\\Windows\\System32\\oobe";
constexpr const char* kInfo = "C:\\Windows\\System32\\oobe\\info";
constexpr const char* kBackgrounds = "C:\\Windows\\System32\\oobe\\info\\backgrounds";
constexpr const char* kActiveImage = "C:\\Windows\\System32\\oobe\\info\\backgrounds\\backgroundDefault.jpg";
constexpr const char* kFirstImageCopy = "C:\\Windows\\System32\\oobe\\info\\backgrounds\\Defaultxxx.jpg";
constexpr const char* kDataFolder = "C:\\ProgramData\\Bild Windows-Dovuzovaz ZORVAN";
constexpr const char* kStateFile = "C:\\ProgramData\\Bild Windows-Dovuzovaz ZORVAN\\OEM-Bild";

}  // namespace native
