#include "ShapeRecord.h"

#include "DataFolder.h"
#include "DataFolderTrust.h"
#include "TextFields.h"

#include <fw/Security.h>

namespace {
// Twelve lines of about 90 characters; a larger file is read only this far.
constexpr size_t kShapeRecordReadLimit = 16 * 1024;
constexpr size_t kDigestLength = 64;
}  // namespace

bool CanKeepShapeRecord() { return CheckedDataFolder() == DataFolderState::Trusted; }

ShapeRecord ReadShapeRecord() {
  ShapeRecord record;
  std::string content;
  if (!CanKeepShapeRecord() || !fw::ReadOwnFile(kShapeRecordFile, kShapeRecordReadLimit, content)) return record;
  // One line each: the digest, a space, the name.
  const std::vector<std::string> words = Words(content);
  for (size_t i = 0; i + 1 < words.size(); i += 2) {
    if (words[i].size() == kDigestLength) record[words[i + 1]] = words[i];
  }
  return record;
}

bool WriteShapeRecord(const ShapeRecord& record) {
  if (!CanKeepShapeRecord()) return false;
  std::string content;
  for (const auto& [name, digest] : record) content += digest + " " + name + "\n";
  // Replaced, never written through: a link at the name goes, its target stays.
  return fw::ReplaceFileContent(kShapeRecordFile, content);
}
