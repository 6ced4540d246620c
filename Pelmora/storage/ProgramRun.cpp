#include "ProgramRun.h"

#include <fw/HeldFile.h>

bool RunProgramAndWait(LPCSTR path, LPCSTR parameters, DWORD timeoutMs) {
  return RunProgramForExitCode(path, parameters, timeoutMs) == DWORD{0};
}

std::optional<DWORD> RunProgramForExitCode(LPCSTR path, LPCSTR parameters, DWORD timeoutMs) {
  // Starting a program opens its file, and an oplock of anyone who may read
  // it would hold the start up without end. Opened first within the bound,
  // and held (shared for reading only) until it has run: once this open
  // went through, no oplock that the start would have to break is held or
  // can be taken, and nobody changes the file in between.
  fw::CHeldFile program;
  if (!program.Open(path)) return std::nullopt;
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
