// The simulated face of fw/FileFacts.h: the machine's file system.
#include <fw/FileFacts.h>

#include "State.h"

using namespace sim::detail;

namespace fw {

bool ReadFileFacts(LPCSTR path, FileFacts& facts) {
  NoteUse(path);
  const Node* node = Find(Resolve(path));
  if (node == nullptr || node->folder) return false;
  // The size is that of the content node, which for a link is its target, whereas the time below
  // is taken from the node found under the path.
  facts.size = ContentNode(const_cast<Node*>(node))->content.size();
  facts.lastWriteUtc = ClockTime(node->written);
  return true;
}

std::vector<CString> FileNamesIn(LPCSTR folder) {
  NoteUse(folder);
  std::vector<CString> names;
  const std::string prefix = Upper(Resolve(folder)) + "\\";
  for (const auto& [upper, node] : Sim().files) {
    // For C:\A this keeps C:\A\B.TXT and skips C:\A\SUB\C.TXT, which has a further backslash after
    // the prefix.
    if (node.folder || upper.rfind(prefix, 0) != 0 || upper.find('\\', prefix.size()) != std::string::npos) continue;
    names.push_back(NameOf(node.path).c_str());
  }
  return names;
}

}  // namespace fw
