// Files held by a handle on the simulated machine: the chosen file read once
// (fw::CHeldFile) and the new files made with create-new (fw::CNewFile).
#include "State.h"

#include <fw/BoundedCall.h>
#include <fw/HeldFile.h>
#include <fw/NewFile.h>

#include <algorithm>

using namespace sim;
using namespace sim::detail;

namespace {

// The file's content as it was when it was opened: shared for reading only,
// it cannot change while it is held, and a new file put under its name is
// another file.
struct HeldHandle {
  std::string nativePath;
  std::string content;
};

struct NewFileHandle {
  std::uint64_t id;
  std::string givenPath;
};

// What Windows reports for a file that cannot be opened: a share that is
// not there, a folder missing on the way, the file missing, or no access.
DWORD OpenErrorFor(const std::string& givenPath, const std::string& nativePath, const Node* node) {
  if (node != nullptr) return ERROR_ACCESS_DENIED;
  // A UNC path's native form starts with its server and share.
  if (givenPath.rfind("\\\\", 0) == 0 && givenPath.rfind("\\\\?\\", 0) != 0) {
    const std::string share = nativePath.substr(0, nativePath.find('\\', nativePath.find('\\') + 1));
    if (Find(share) == nullptr) return ERROR_BAD_NETPATH;
  }
  return Find(ParentOf(nativePath)) == nullptr ? ERROR_PATH_NOT_FOUND : ERROR_FILE_NOT_FOUND;
}

}  // namespace

namespace fw {

bool CHeldFile::Open(LPCSTR path, LinksOnPath links) {
  Close();
  NoteUse(path);
  m_openError = 0;
  if (links == LinksOnPath::Refused && PathCrossesLink(path)) {
    m_openError = ERROR_STOPPED_ON_SYMLINK;
    return false;
  }
  const std::string nativePath = Resolve(path);
  // Windows reads through a link to its target.
  const Node* node = ContentNode(Find(nativePath));
  if (node == nullptr || node->folder || FaultFor(Op::OpenFile, nativePath)) {
    m_openError = OpenErrorFor(path, nativePath, node);
    return false;
  }
  if (links == LinksOnPath::Refused && NameCount(*node) > 1) {
    m_openError = ERROR_STOPPED_ON_SYMLINK;
    return false;
  }
  if (const DWORD refused = ReadRefusedBySharing(nativePath)) {
    m_openError = refused;
    return false;
  }
  bool timedOut = false;
  if (!CallWithinBound([nativePath] { return !HeldUpByOplock(nativePath); }, kFileCallBoundMs, &timedOut)) {
    m_openError = timedOut ? ERROR_TIMEOUT : ERROR_OPERATION_ABORTED;
    return false;
  }
  ++Sim().opens[Upper(nativePath)];
  m_handle = new HeldHandle{nativePath, node->content};
  return true;
}

bool CHeldFile::Read(size_t maxBytes, std::string& bytes) {
  bytes.clear();
  if (m_handle == nullptr) return false;
  const HeldHandle* held = static_cast<HeldHandle*>(m_handle);
  ++Sim().reads[Upper(held->nativePath)];
  bytes = held->content.substr(0, maxBytes);
  return true;
}

void CHeldFile::Close() {
  delete static_cast<HeldHandle*>(m_handle);
  m_handle = nullptr;
}

NewFileResult CNewFile::Create(LPCSTR path, const std::string& bytes) {
  Close();
  NoteUse(path);
  const std::string nativePath = Resolve(path);
  const Node* folder = Find(ParentOf(nativePath));
  if (folder == nullptr || !folder->folder) return NewFileResult::Failed;
  if (Find(nativePath) != nullptr) {
    NoteEvent(std::string("name-taken ") + path);
    return NewFileResult::NameTaken;
  }
  const std::uint64_t id = ++Sim().nextNewFile;
  const bool made = ApplyEffect(Op::WriteFile, nativePath, [nativePath, bytes, id] {
    const auto& discarded = Sim().discardedNewFiles;
    if (Find(nativePath) != nullptr || std::find(discarded.begin(), discarded.end(), id) != discarded.end()) return;
    CreateNode(nativePath, false, bytes);
    Find(nativePath)->heldBy = id;
  });
  if (!made) return NewFileResult::Failed;
  NoteEvent(std::string("write ") + path);
  m_handle = new NewFileHandle{id, path};
  return NewFileResult::Written;
}

bool CNewFile::Discard() {
  if (m_handle == nullptr) return false;
  const NewFileHandle* handle = static_cast<NewFileHandle*>(m_handle);
  NoteEvent("delete-handle " + handle->givenPath);
  // A file that has not shown yet never will.
  Sim().discardedNewFiles.push_back(handle->id);
  auto& files = Sim().files;
  for (auto it = files.begin(); it != files.end();) {
    it = it->second.heldBy == handle->id ? files.erase(it) : std::next(it);
  }
  Close();
  return true;
}

void CNewFile::Close() {
  delete static_cast<NewFileHandle*>(m_handle);
  m_handle = nullptr;
}

}  // namespace fw
