#include "StateFile.h"

#include "DataFolder.h"
#include "DataFolderTrust.h"
#include "TextFields.h"

#include <fw/Security.h>

#include <string>

namespace {
// Far more than a number needs; a larger file is read only this far.
constexpr size_t kStateFileReadLimit = 4096;
}  // namespace

bool WriteStateFile(int value) {
  if (CheckedDataFolder() != DataFolderState::Trusted) return true;
  // Replaced, never written through: a link at the name goes, its target stays.
  return fw::ReplaceFileContent(kStateFile, std::to_string(value));
}

void ReadStateFile(int& value) {
  if (CheckedDataFolder() != DataFolderState::Trusted) return;
  std::string content;
  if (!fw::ReadOwnTextFile(kStateFile, kStateFileReadLimit, content)) return;
  ReadLeadingInt(content, value);
}
