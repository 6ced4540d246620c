// kernel32's calls on one file of the simulated machine: delete, move
// (never a window), and the process's error mode. Faults and delays act as
// on the shell's operations (Op::Delete, Op::Rename): a failed
// call returns FALSE with ERROR_ACCESS_DENIED; a delayed effect shows after
// that many existence tests, as a file system that is slow to show it.
#include "State.h"

#include <cstdio>

using namespace sim;
using namespace sim::detail;

namespace {

BOOL Failed(DWORD error) {
  Sim().lastError = error;
  return FALSE;
}

BOOL Done() {
  Sim().lastError = ERROR_SUCCESS;
  return TRUE;
}

// A file may go where its folder exists and no folder has its name.
DWORD TargetError(const std::string& target, bool replace) {
  const Node* folder = Find(ParentOf(target));
  if (folder == nullptr || !folder->folder) return ERROR_PATH_NOT_FOUND;
  const Node* taken = Find(target);
  if (taken == nullptr) return ERROR_SUCCESS;
  if (!replace) return ERROR_ALREADY_EXISTS;
  return taken->folder ? ERROR_ACCESS_DENIED : ERROR_SUCCESS;
}

}  // namespace

BOOL DeleteFileA(LPCSTR lpFileName) {
  NoteUse(lpFileName);
  NoteEvent(std::string("delete ") + lpFileName);
  const std::string path = Resolve(lpFileName);
  const Node* node = Find(path);
  if (node == nullptr || node->folder) return Failed(node ? ERROR_ACCESS_DENIED : ERROR_FILE_NOT_FOUND);
  if (HeldUpByOplock(path)) return FALSE;
  if (const DWORD error = DeleteRefusedBySharing(path)) return Failed(error);
  if (!ApplyEffect(Op::Delete, path, [path] { DeleteNow(path); })) return Failed(ERROR_ACCESS_DENIED);
  return Done();
}

BOOL MoveFileExA(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, DWORD dwFlags) {
  NoteUse(lpExistingFileName);
  NoteUse(lpNewFileName);
  char flags[32] = "";
  if (dwFlags != 0) std::snprintf(flags, sizeof(flags), " [flags 0x%lx]", static_cast<unsigned long>(dwFlags));
  NoteEvent(std::string("move ") + lpExistingFileName + " -> " + lpNewFileName + flags);
  const std::string from = Resolve(lpExistingFileName);
  const std::string to = Resolve(lpNewFileName);
  if (Find(from) == nullptr) return Failed(ERROR_FILE_NOT_FOUND);
  if (HeldUpByOplock(from)) return FALSE;
  if (const DWORD error = DeleteRefusedBySharing(from)) return Failed(error);
  // A name that differs only in case is the same file, renamed in place.
  if (Upper(from) != Upper(to)) {
    if (const DWORD error = TargetError(to, (dwFlags & MOVEFILE_REPLACE_EXISTING) != 0)) return Failed(error);
  }
  if (!ApplyEffect(Op::Rename, from, [from, to] {
        Node* moving = Find(from);
        if (moving == nullptr) return;
        const Node copy = *moving;
        Machine::Get().Remove(from);
        if (Upper(from) != Upper(to)) Machine::Get().Remove(to);
        CreateNode(to, copy.folder, copy.content);
        // A handle follows its file through a rename.
        Find(to)->heldBy = copy.heldBy;
        MoveHolders(from, to);
      })) {
    return Failed(ERROR_ACCESS_DENIED);
  }
  return Done();
}

UINT SetErrorMode(UINT uMode) {
  const UINT before = Sim().errorMode;
  Sim().errorMode = uMode;
  return before;
}
