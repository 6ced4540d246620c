#include "ImageMemory.h"

#include "DataFolderTrust.h"
#include "TextFields.h"

#include <fw/Security.h>

namespace {

// Three lines of a key and 64 hex digits; a larger file is read only this far.
constexpr size_t kImageMemoryReadLimit = 4096;

constexpr const char* kSource = "quelle=";
constexpr const char* kCopy = "kopie=";
constexpr const char* kRestored = "erstes=";

// A digest is 64 lower-case hex digits; anything else is not remembered.
bool IsDigest(const std::string& text) {
  if (text.size() != 64) return false;
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace

ImageMemory ReadImageMemory() {
  ImageMemory memory;
  if (CheckedDataFolder() != DataFolderState::Trusted) return memory;
  std::string content;
  if (!fw::ReadOwnFile(kImageMemoryFile, kImageMemoryReadLimit, content)) return memory;
  for (const std::string& line : Lines(content)) {
    for (auto [key, field] : {std::pair{kSource, &memory.source}, std::pair{kCopy, &memory.copy},
                              std::pair{kRestored, &memory.restored}}) {
      const std::string prefix = key;
      if (line.rfind(prefix, 0) == 0 && IsDigest(line.substr(prefix.size()))) *field = line.substr(prefix.size());
    }
  }
  return memory;
}

bool WriteImageMemory(const ImageMemory& memory) {
  if (CheckedDataFolder() != DataFolderState::Trusted) return true;
  // Replaced, never written through: a link at the name goes, its target stays.
  return fw::ReplaceFileContent(kImageMemoryFile, std::string(kSource) + memory.source + "\n" + kCopy + memory.copy + "\n" +
                                               kRestored + memory.restored + "\n");
}
