#include "ProgramRun.h"

bool RunProgramAndWait(LPCSTR path, LPCSTR parameters, DWORD timeoutMs) {
  return RunProgramForExitCode(path, parameters, timeoutMs) == DWORD{0};
}

std::optional<DWORD> RunProgramForExitCode(LPCSTR path, LPCSTR parameters, DWORD timeoutMs) {
  SHELLEXECUTEINFOA info{};
  info.cbSize = sizeof(info);
  // A process handle to wait on; no shell error window; the start is done when the call returns.
  info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
  info.hwnd = nullptr;
  info.lpVerb = "open";
  info.lpFile = path;
  info.lpParameters = parameters;
  info.lpDirectory = nullptr;
  info.nShow = SW_SHOWNORMAL;
  if (!::ShellExecuteExA(&info) || info.hProcess == nullptr) return std::nullopt;

  DWORD exitCode = STILL_ACTIVE;
  const bool ended = ::WaitForSingleObject(info.hProcess, timeoutMs) == WAIT_OBJECT_0;
  if (ended && !::GetExitCodeProcess(info.hProcess, &exitCode)) exitCode = STILL_ACTIVE;
  ::CloseHandle(info.hProcess);
  if (!ended || exitCode == STILL_ACTIVE) return std::nullopt;
  return exitCode;
}
