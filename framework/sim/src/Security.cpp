// Trust on the simulated machine: owner, others' rights and links as a test
// laid them out; the machine lock as another Pelmora holds it.
#include "../../src/SecurityFace.h"
#include "State.h"

using namespace sim;
using namespace sim::detail;

namespace fw {

namespace {

int g_heldFolder;  // its address stands for a held folder's handle
int g_lockFile;    // and for the lock file's

int LinkCount(const Node& node) {
  const Node* target = node.linkTarget.empty() ? &node : Find(node.linkTarget);
  if (target == nullptr) return 1;
  int count = 1;
  for (const auto& entry : Sim().files) {
    if (!entry.second.symbolicLink && Upper(entry.second.linkTarget) == Upper(target->path)) ++count;
  }
  return count;
}

}  // namespace

Trust InspectPath(LPCSTR path, DWORD* hardLinks) {
  NoteUse(path);
  Node* node = Find(Resolve(path));
  if (node == nullptr) return Trust::Missing;
  if (hardLinks) *hardLinks = static_cast<DWORD>(node->folder ? 1 : LinkCount(*node));
  if (node->symbolicLink) return Trust::Link;
  // A hard link is the same file: its owner and access list are the target's.
  const Node* file = ContentNode(node);
  if (file == nullptr) return Trust::Unknown;
  if (file->foreignOwner) return Trust::ForeignOwner;
  if (file->othersMayWrite) return Trust::OthersMayWrite;
  return Trust::Trusted;
}

CHeldFolder::~CHeldFolder() {
  if (m_handle) NoteEvent("release folder");
}

Trust CHeldFolder::Open(LPCSTR path) {
  m_handle = nullptr;
  Trust trust = InspectPath(path);
  const Node* node = Find(Resolve(path));
  if (trust == Trust::Trusted && !node->folder) trust = Trust::Unknown;
  if (trust == Trust::Trusted) {
    m_handle = &g_heldFolder;
    NoteEvent(std::string("hold folder ") + path);
  }
  return trust;
}

bool ReplaceFileContent(LPCSTR path, const std::string& bytes) {
  NoteUse(path);
  const std::string nativePath = Resolve(path);
  const Node* folder = Find(ParentOf(nativePath));
  const Node* existing = Find(nativePath);
  if (folder == nullptr || !folder->folder || (existing && existing->folder) ||
      FaultFor(Op::WriteTextFile, nativePath)) {
    return false;
  }
  // A fresh file moved over the name: the name's node is new, whatever it was.
  CreateNode(nativePath, false, bytes);
  Node* node = Find(nativePath);
  node->linkTarget.clear();
  node->symbolicLink = false;
  node->foreignOwner = false;
  node->othersMayWrite = false;
  NoteEvent(std::string("replace ") + path);
  return true;
}

bool ReadOwnFile(LPCSTR path, size_t maxBytes, std::string& bytes) {
  bytes.clear();
  DWORD hardLinks = 0;
  if (InspectPath(path, &hardLinks) != Trust::Trusted || hardLinks != 1) return false;
  const Node* node = Find(Resolve(path));
  if (node->folder || FaultFor(Op::OpenFile, node->path)) return false;
  bytes = node->content.substr(0, maxBytes);
  return true;
}

// The simulated text streams write line feeds as they are.
bool ReplaceTextFileContent(LPCSTR path, const std::string& text) { return ReplaceFileContent(path, text); }
bool ReadOwnTextFile(LPCSTR path, size_t maxBytes, std::string& text) { return ReadOwnFile(path, maxBytes, text); }

namespace face {

CMachineLock::Result TryLockFile(LPCSTR lockFile, HANDLE& handle) {
  NoteUse(lockFile);
  const Node* folder = Find(ParentOf(Resolve(lockFile)));
  if (folder == nullptr || !folder->folder) return CMachineLock::Result::Denied;
  State& state = Sim();
  if (state.lockHeldByOther != 0) {
    if (state.lockHeldByOther > 0) --state.lockHeldByOther;
    NoteEvent("lock busy");
    return CMachineLock::Result::Busy;
  }
  state.lockHeld = true;
  handle = &g_lockFile;
  NoteEvent(std::string("lock ") + lockFile);
  return CMachineLock::Result::Taken;
}

void UnlockFile(HANDLE) {
  Sim().lockHeld = false;
  NoteEvent("unlock");
}

}  // namespace face

}  // namespace fw

namespace sim {

void Machine::SetFileSecurity(const std::string& path, bool foreignOwner, bool othersMayWrite) {
  Node* node = Find(path);
  if (node == nullptr) {
    AddFailure("SetFileSecurity: no file or folder " + path);
    return;
  }
  node->foreignOwner = foreignOwner;
  node->othersMayWrite = othersMayWrite;
}

void Machine::MakeLink(const std::string& path, const std::string& target, bool symbolic) {
  Node* targetNode = Find(target);
  CreateNode(path, targetNode && targetNode->folder, "");
  Node* node = Find(path);
  node->linkTarget = target;
  node->symbolicLink = symbolic;
}

void Machine::HoldMachineLock(int attempts) { Sim().lockHeldByOther = attempts; }

void Machine::HoldOplock(const std::string& path, bool acknowledgedLate) {
  Sim().oplocks[Upper(path)] = acknowledgedLate;
}

bool Machine::MachineLockHeld() const { return Sim().lockHeld; }

}  // namespace sim
