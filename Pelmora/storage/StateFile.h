// The state file remembers, from one start to the next, whether the
// first-image copy existed when the program started: one ASCII digit.
#pragma once

// Writes the value as the file's whole content; a failure changes nothing
// and is not reported.
void WriteStateFile(int value);

// Reads the number in the file into value; value keeps its content when the
// file cannot be opened or holds no number.
void ReadStateFile(int& value);
