#include "ShellFiles.h"

#include <fw/String.h>

namespace {

constexpr WORD kQuiet = FOF_SILENT | FOF_NOCONFIRMATION | FOF_NOERRORUI;

// A shell path list holds one path here; the list ends with an empty entry,
// so the path gets a second terminating zero.
CString PathList(LPCSTR path) {
  CString list = path;
  list += '\0';
  return list;
}

bool RunFileOperation(UINT func, LPCSTR from, LPCSTR to, WORD flags) {
  const CString fromList = PathList(from);
  const CString toList = to ? PathList(to) : CString();
  SHFILEOPSTRUCTA op{};
  op.hwnd = nullptr;
  op.wFunc = func;
  op.pFrom = fromList;
  op.pTo = to ? static_cast<LPCSTR>(toList) : nullptr;
  op.fFlags = flags;
  return ::SHFileOperationA(&op) == 0 && !op.fAnyOperationsAborted;
}

}  // namespace

bool DeleteFileForGood(LPCSTR file) { return RunFileOperation(FO_DELETE, file, nullptr, kQuiet); }

bool RenameFile(LPCSTR from, LPCSTR to) { return RunFileOperation(FO_RENAME, from, to, 0); }
