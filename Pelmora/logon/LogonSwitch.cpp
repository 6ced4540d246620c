// Setting the background switch. The 32-bit program's own write and the
// switch program's exit code tell the same outcomes (BackgroundSwitch.h).
#include "LogonSteps.h"

#include "BackgroundSwitch.h"
#include "storage/DataFolder.h"
#include "storage/DataFolderTrust.h"
#include "storage/ProgramRun.h"

namespace logon {

namespace {

// The switch programs end within milliseconds. The bound allows for a cold
// start of a 64-bit program on a slow or busy machine (seen to take well over
// 10 s in an emulated one), and a program that hangs does not hang the
// command for good.
constexpr DWORD kSwitchProgramWaitMs = 30000;

}  // namespace

LPCSTR SwitchProgramFor(DWORD value) { return value == 1 ? kSwitchProgram1 : kSwitchProgram0; }

LogonResult SetLogonSwitch(const Session& session, DWORD value) {
  // A 32-bit program's write would land in the 32-bit registry view on 64-bit
  // Windows; the 64-bit switch program writes the native one, which the logon
  // screen reads.
  // A switch program is started only from the checked data folder, and only
  // when nobody else could have put it there or changed it.
  std::optional<DWORD> code;
  bool unsafe = false;
  if (session.is32BitWindows) {
    code = WriteBackgroundSwitch(value).ExitCode();
  } else if (IsDataFileTrusted(SwitchProgramFor(value))) {
    code = RunProgramForExitCode(SwitchProgramFor(value), nullptr, kSwitchProgramWaitMs);
  } else {
    unsafe = steps::IsThereButUnsafe(SwitchProgramFor(value));
  }
  LogonResult result = steps::Finish(session, code == kSwitchProgramDone ? Outcome::Done : Outcome::SwitchNotSet);
  result.onlyPolicyNotSet = code == kSwitchProgramPolicyFailed;
  result.switchProgramUnsafe = unsafe;
  return result;
}

}  // namespace logon
