// The state file remembers, from one start to the next, whether the
// first-image copy existed when the program started: one ASCII digit.
#pragma once

// Writes the value as the file's whole content. False when the data folder
// is trusted but the file could not be written (the old one stays); true
// when written, or when there is no trusted data folder to write in.
bool WriteStateFile(int value);

// Reads the number in the file into value; value keeps its content when the
// file cannot be opened or holds no number.
void ReadStateFile(int& value);
