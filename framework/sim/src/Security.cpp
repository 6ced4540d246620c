// Trust on the simulated machine: owner, others' rights and links as a test
// laid them out; the machine lock as another Pelmora holds it.
#include "../../src/SecurityFace.h"
#include "State.h"

using namespace sim;
using namespace sim::detail;
using namespace fw;

namespace fw {

namespace {

int g_heldFolder;  // its address stands for a held folder's handle
int g_lockFile;    // and for the lock file's

// The running user of the simulated machine (PC042\Admin).
constexpr const char* kRunningUserSid = "S-1-5-21-1004336348-1177238915-682003330-500";

Trust InspectNode(const std::string& nativePath, Node* node, DWORD* hardLinks) {
  if (hardLinks) *hardLinks = static_cast<DWORD>(node->folder ? 1 : NameCount(*node));
  if (FaultFor(Op::ReadSecurity, nativePath)) return Trust::Unknown;
  SecurityFacts facts;
  facts.reparsePoint = node->symbolicLink;
  if (facts.reparsePoint) return JudgeSecurity(facts, kRunningUserSid);
  // A hard link is the same file: its owner and access list are the target's.
  const Node* file = ContentNode(node);
  if (file == nullptr) return Trust::Unknown;
  facts.owner = file->owner;
  facts.access = file->access;
  return JudgeSecurity(facts, kRunningUserSid);
}

}  // namespace

Trust face::InspectPath(LPCSTR path, DWORD* hardLinks) {
  NoteUse(path);
  const std::string nativePath = Resolve(path);
  Node* node = Find(nativePath);
  if (node == nullptr) return Trust::Missing;
  // Opened for its security: more than its attributes.
  if (HeldUpByOplock(nativePath)) return Trust::Unknown;
  return InspectNode(nativePath, node, hardLinks);
}

OwnName face::InspectOwnName(LPCSTR path) {
  NoteUse(path);
  const std::string nativePath = Resolve(path);
  Node* node = Find(nativePath);
  if (node == nullptr) return OwnName::Free;
  if (HeldUpByOplock(nativePath)) return OwnName::Stray;
  return InspectNode(nativePath, node, nullptr) == Trust::Trusted && !node->folder ? OwnName::OwnFile : OwnName::Stray;
}

bool face::RemoveOwnFile(LPCSTR path) {
  NoteUse(path);
  const std::string nativePath = Resolve(path);
  Node* node = Find(nativePath);
  if (node == nullptr) return true;
  if (HeldUpByOplock(nativePath)) return false;
  DWORD hardLinks = 0;
  const Trust trust = InspectNode(nativePath, node, &hardLinks);
  if (node->folder || !MayBelieveOwnFile(trust, hardLinks) ||
      FaultFor(Op::Delete, nativePath)) {
    return false;
  }
  Machine::Get().Remove(nativePath);
  Sim().oplocks.erase(Upper(nativePath));  // it went with the file
  NoteEvent(std::string("remove-own ") + path);
  return true;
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

bool face::ReplaceFileContent(LPCSTR path, const std::string& bytes) {
  NoteUse(path);
  const std::string nativePath = Resolve(path);
  const Node* folder = Find(ParentOf(nativePath));
  const Node* existing = Find(nativePath);
  if (folder == nullptr || !folder->folder || (existing && existing->folder) ||
      FaultFor(Op::WriteTextFile, nativePath)) {
    return false;
  }
  // Written first under the first free transient name; none free, nothing is written.
  bool transientFree = false;
  for (const std::string& name : TransientNamesOf(nativePath)) transientFree = transientFree || Find(name) == nullptr;
  if (!transientFree) return false;
  // The move over the name breaks an oplock on the file there.
  if (existing && HeldUpByOplock(nativePath)) return false;
  // A fresh file moved over the name: the name's node is new, whatever it
  // was, and an oplock on the file it replaced went with that file.
  CreateNode(nativePath, false, bytes);
  Sim().oplocks.erase(Upper(nativePath));
  Node* node = Find(nativePath);
  node->linkTarget.clear();
  node->symbolicLink = false;
  node->owner = kAdministratorsSid;
  node->access = DefaultAccess();
  NoteEvent(std::string("replace ") + path);
  return true;
}

bool face::ReadOwnFile(LPCSTR path, size_t maxBytes, std::string& bytes) {
  bytes.clear();
  DWORD hardLinks = 0;
  const Trust trust = InspectPath(path, &hardLinks);
  if (!MayBelieveOwnFile(trust, hardLinks)) return false;
  Node* node = Find(Resolve(path));
  if (node->folder || FaultFor(Op::OpenFile, node->path)) return false;
  // Through a further hard link the content is the file's, as on Windows.
  bytes = ContentNode(node)->content.substr(0, maxBytes);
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

namespace detail {

AccessList DefaultAccess() {
  return std::vector<AccessEntry>{{ACCESS_ALLOWED_ACE_TYPE, 0, FILE_ALL_ACCESS, kSystemSid},
                                  {ACCESS_ALLOWED_ACE_TYPE, 0, FILE_ALL_ACCESS, kAdministratorsSid},
                                  {ACCESS_ALLOWED_ACE_TYPE, 0, FILE_GENERIC_READ | FILE_GENERIC_EXECUTE, "S-1-5-32-545"}};
}

}  // namespace detail

void Machine::SetFileSecurity(const std::string& path, bool foreignOwner, bool othersMayWrite) {
  AccessList access = DefaultAccess();
  // Authenticated Users may modify.
  if (othersMayWrite) access->push_back({ACCESS_ALLOWED_ACE_TYPE, 0, 0x1301BF, "S-1-5-11"});
  SetFileAccess(path, foreignOwner ? "S-1-5-21-1004336348-1177238915-682003330-1001" : kAdministratorsSid, access);
}

void Machine::SetFileAccess(const std::string& path, const std::string& owner, const AccessList& access) {
  Node* node = Find(path);
  if (node == nullptr) {
    AddFailure("SetFileAccess: no file or folder " + path);
    return;
  }
  node->owner = owner;
  node->access = access;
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
