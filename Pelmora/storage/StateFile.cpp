#include "StateFile.h"

#include "DataFolder.h"

#include <fw/TextFile.h>

void WriteStateFile(int value) {
  std::unique_ptr<std::ostream> out = fw::OpenTextOutput(kStateFile);
  if (*out) *out << value;
}

void ReadStateFile(int& value) {
  std::unique_ptr<std::istream> in = fw::OpenTextInput(kStateFile);
  // Extraction stores 0 on failure; only a number that was read may count.
  int read = 0;
  if (*in >> read) value = read;
}
