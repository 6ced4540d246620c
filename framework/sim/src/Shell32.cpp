// shell32 and comdlg32 of the simulated machine.
#include "State.h"

#include <cstring>
#include <cwchar>

using namespace sim;
using namespace sim::detail;

namespace {

// A shell path list: entries separated by one zero, ended by two.
std::vector<std::string> ReadPathList(LPCSTR list) {
  // A null list counts as empty, so an operation without a target needs no special case at the
  // caller.
  std::vector<std::string> entries;
  if (list == nullptr) return entries;
  while (*list != '\0') {
    entries.emplace_back(list);
    // Steps over the entry and its zero, landing on the next entry or on the closing zero. For
    // "ab\0c\0\0" the steps are 3 and 2, giving "ab" and "c". A list without the second zero would
    // be read past its end.
    list += std::strlen(list) + 1;
  }
  return entries;
}

constexpr int kShellError = 0x7C;  // DE_INVALIDFILES: the error any failure here stands for

int DeleteFile(const std::string& path) {
  // Expects a resolved native path. The file is looked up first, so a missing one never meets the
  // oplock check, which can use up a bound. The sharing error is nonzero when refused, and its
  // exact code is dropped.
  if (Find(path) == nullptr || HeldUpByOplock(path) || DeleteRefusedBySharing(path)) return kShellError;
  // The effect may run later, after a fault's delay, so the lambda holds its own copy of the path.
  // 0 is then returned while the file is still there.
  return ApplyEffect(Op::Delete, path, [path] { DeleteNow(path); }) ? 0 : kShellError;
}

int RenameFile(const std::string& from, const std::string& to) {
  const Node* source = Find(from);
  // An existing target refuses the rename, so nothing is overwritten. Oplocks and sharing are
  // checked on the source alone.
  if (source == nullptr || Find(to) != nullptr || HeldUpByOplock(from) || DeleteRefusedBySharing(from)) return kShellError;
  return ApplyEffect(Op::Rename, from,
                     [from, to] {
                       // Looked up afresh, because a delayed effect may run when the node found
                       // above is gone.
                       Node* moving = Find(from);
                       if (moving == nullptr) return;
                       // A copy by value, since the node is removed before its successor is
                       // created.
                       const Node copy = *moving;
                       Machine::Get().Remove(from);
                       CreateNode(to, copy.folder, copy.content);
                       // The same file under its new name: its handle goes with it.
                       Find(to)->heldBy = copy.heldBy;
                       // Holders are matched by path. Left under the old name, they would no
                       // longer lock the renamed file, and LetGo would look for a pending delete
                       // in the wrong place.
                       MoveHolders(from, to);
                     })
             ? 0
             : kShellError;
}

int RunFileOperation(UINT func, const FileOperation& record) {
  // Exactly one source, and for anything but a delete exactly one target. A delete listing two
  // files fails here before either is touched.
  if (record.from.size() != 1 || (func != FO_DELETE && record.to.size() != 1)) return kShellError;
  const std::string from = Resolve(record.from[0]);
  switch (func) {
    case FO_DELETE:
      return DeleteFile(from);
    case FO_RENAME:
      return RenameFile(from, Resolve(record.to[0]));
    // Move and copy end here too, even with one path on each side.
    default:
      return kShellError;
  }
}

}  // namespace

int SHFileOperationA(LPSHFILEOPSTRUCTA op) {
  FileOperation record{op->hwnd, op->wFunc, ReadPathList(op->pFrom), ReadPathList(op->pTo), op->pTo == nullptr,
                       op->fFlags,
                       op->hNameMappings == nullptr && op->lpszProgressTitle == nullptr && !op->fAnyOperationsAborted};
  // Recorded before it is tried, so a failed operation appears in the records as well.
  Sim().fileOperations.push_back(record);
  static const char* const kNames[] = {"?", "move", "copy", "delete", "rename"};
  // wFunc is unsigned, so the one comparison keeps the index within the table. The trace names the
  // first path of each list, as in "rename a -> b".
  NoteEvent(std::string(op->wFunc <= FO_RENAME ? kNames[op->wFunc] : "?") + " " +
            (record.from.empty() ? std::string() : record.from[0]) +
            (record.to.empty() ? std::string() : " -> " + record.to[0]));
  for (const auto& path : record.from) NoteUse(path);
  for (const auto& path : record.to) NoteUse(path);
  const int result = RunFileOperation(op->wFunc, record);
  // The list holds a copy of record, so the flag has to be set on the stored element.
  if (result != 0 && !(op->fFlags & FOF_NOERRORUI)) Sim().fileOperations.back().errorWindow = true;
  return result;
}

HINSTANCE ShellExecuteA(HWND hwnd, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters, LPCSTR lpDirectory,
                        INT nShowCmd) {
  // Null is a valid argument for several of these texts, but std::string must not be built from a
  // null pointer.
  auto text = [](LPCSTR s) { return s ? std::string(s) : std::string(); };
  // Recorded without looking for the file, unlike ShellExecuteExA, which fails when it is missing.
  Sim().programStarts.push_back(
      ProgramStart{hwnd, text(lpOperation), text(lpFile), text(lpParameters), text(lpDirectory), nShowCmd});
  NoteEvent("start " + text(lpFile));
  // Values above 32 mean success.
  return reinterpret_cast<HINSTANCE>(static_cast<ULONG_PTR>(42));
}

BOOL ShellExecuteExA(LPSHELLEXECUTEINFOA info) {
  auto text = [](LPCSTR s) { return s ? std::string(s) : std::string(); };
  ProgramStart start{info->hwnd, text(info->lpVerb), text(info->lpFile), text(info->lpParameters),
                     text(info->lpDirectory), info->nShow};
  start.processHandleAsked = (info->fMask & SEE_MASK_NOCLOSEPROCESS) != 0;
  start.mask = info->fMask;
  // Cleared before the first return, so a failed start leaves no stale handle with the caller.
  info->hProcess = nullptr;
  NoteUse(start.file);
  const std::string path = Resolve(start.file);
  const Node* program = Find(path);
  if (program == nullptr || program->folder) {
    info->hInstApp = reinterpret_cast<HINSTANCE>(static_cast<ULONG_PTR>(ERROR_FILE_NOT_FOUND));
    Sim().lastError = ERROR_FILE_NOT_FOUND;
    return FALSE;
  }
  // Windows opens the program file to map it.
  if (HeldUpByOplock(path)) {
    info->hInstApp = reinterpret_cast<HINSTANCE>(static_cast<ULONG_PTR>(ERROR_ACCESS_DENIED));
    return FALSE;
  }
  // Reached by successful starts only, and before the behaviour runs, so that the start precedes
  // in the trace whatever the program does.
  Sim().programStarts.push_back(start);
  NoteEvent("start " + start.file + (start.parameters.empty() ? "" : " " + start.parameters));
  auto behaviour = Sim().programBehaviours.find(Upper(path));
  // The behaviour runs to its end inside this call, whether or not a handle was asked for. A
  // program without one exits with 0.
  const DWORD exitCode = behaviour == Sim().programBehaviours.end() ? 0 : behaviour->second();
  info->hInstApp = reinterpret_cast<HINSTANCE>(static_cast<ULONG_PTR>(42));
  if (start.processHandleAsked) {
    // Held by unique_ptr, so the address given out as the handle stays valid when the vector
    // grows.
    Sim().processes.push_back(std::make_unique<Process>(Process{Sim().programStarts.size() - 1, exitCode}));
    info->hProcess = Sim().processes.back().get();
  }
  return TRUE;
}

namespace {

// The user's answer to a file dialog; the call is recorded with its texts
// in Windows-1252. False: cancelled, or not scripted.
std::optional<std::wstring> FileDialogAnswer(HWND owner, const std::wstring& filter, DWORD flags, const std::wstring& title,
                                             bool defaultExtensionGiven, bool initialFileGiven) {
  // Recorded before the script is consulted, so an unexpected dialog is listed too and its
  // converted title can be used in the failure.
  Sim().fileDialogs.push_back(
      FileDialogCall{owner, Ansi1252(filter), flags, Ansi1252(title), defaultExtensionGiven, initialFileGiven});
  if (Sim().fileDialogScripts.empty()) {
    Sim().failures.push_back("unexpected file dialog \"" + Sim().fileDialogs.back().title + "\"");
    return std::nullopt;
  }
  // The scripted entry may itself be empty, which stands for a cancel and is no failure.
  std::optional<std::wstring> answer = Sim().fileDialogScripts.front();
  Sim().fileDialogScripts.pop_front();
  return answer;
}

}  // namespace

BOOL GetOpenFileNameW(LPOPENFILENAMEW ofn) {
  std::wstring filter;
  if (ofn->lpstrFilter) {
    // Keeps the zeros between the entries but drops the closing one: L"A\0*.a\0\0" becomes six
    // characters, the last of them a zero.
    for (LPCWSTR p = ofn->lpstrFilter; *p != L'\0'; p += std::wcslen(p) + 1) filter.append(p).push_back(L'\0');
  }
  const std::optional<std::wstring> answer =
      FileDialogAnswer(ofn->hwndOwner, filter, ofn->Flags, ofn->lpstrTitle ? ofn->lpstrTitle : L"",
                       ofn->lpstrDefExt != nullptr, ofn->lpstrFile && ofn->lpstrFile[0] != L'\0');
  // The extra one is for the terminating zero: a name of 10 characters needs nMaxFile of at least
  // 11. Otherwise the buffer stays untouched.
  if (!answer || answer->size() + 1 > ofn->nMaxFile) return FALSE;
  std::wcscpy(ofn->lpstrFile, answer->c_str());
  const size_t slash = answer->find_last_of(L'\\');
  // The index of the first character after the last backslash: 3 for C:\a.jpg, 0 for a bare name.
  ofn->nFileOffset = static_cast<WORD>(slash == std::wstring::npos ? 0 : slash + 1);
  return TRUE;
}

BOOL IsUserAnAdmin() { return Sim().administrator ? TRUE : FALSE; }
