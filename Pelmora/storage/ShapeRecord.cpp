#include "ShapeRecord.h"

#include "DataFolder.h"
#include "DataFolderTrust.h"

#include <fw/Security.h>

#include <sstream>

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
  std::istringstream lines(content);
  std::string digest, name;
  // One line each: the digest, a space, the name.
  while (lines >> digest >> name) {
    if (digest.size() == kDigestLength) record[name] = digest;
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
