// What the command line remembers of the images it put in place, so that a
// run that asks for the same image again knows it: the SHA-256 of the file
// a copy was made from and of the copy installed, and of the image the last
// restore-first put back. A small file in the data folder, written and read
// as the state file is.
#pragma once

#include <string>

constexpr const char* kImageMemoryFile = "C:\\ProgramData\\Bild Windows-Dovuzovaz ZORVAN\\Bildkennung";

struct ImageMemory {
  std::string source;    // the chosen file of the last command-line install, as given
  std::string copy;      // the bytes that install put in place (a fitted copy, or the file itself)
  std::string restored;  // the image the last command-line restore-first put back
};

// The remembered digests; each empty when the file (or its line) is missing,
// or the data folder is not trusted.
ImageMemory ReadImageMemory();
// Writes all three as the file's whole content. False when the data folder
// is trusted but the file could not be written: the old one stays, and the
// next run may not know the image again.
bool WriteImageMemory(const ImageMemory& memory);
