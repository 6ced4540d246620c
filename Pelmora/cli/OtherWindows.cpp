/*
 * Turns an exit code that would promise the image into kExitOtherWindows where the backgrounds
 * folder is not read, and words the reason.
 */
#include "OtherWindows.h"

#include "ExitCodes.h"
#include "logon/ShownAtLogon.h"

int ExitCodeOnThisWindows(int exitCode, CliCommand command, const fw::WindowsVersion& windows) {
  if (logon::ReadsBackgroundsFolder(windows)) return exitCode;
  // The code alone is not enough: 0 after /restore-stock stays 0, and CommandOutcome passes
  // RestoreStock too when Windows' own image stood in for the first one.
  const bool promisesImage = (exitCode == kExitDone && (command == CliCommand::Install || command == CliCommand::RestoreFirst)) ||
                             (exitCode == kExitStatusCustomImage && command == CliCommand::Status);
  return promisesImage ? kExitOtherWindows : exitCode;
}

CString OtherWindowsDetail(const fw::WindowsVersion& windows) {
  CString detail;
  detail.Format("Windows %lu.%lu.%lu zeigt bei der Anmeldung sein eigenes Bild; den Ordner der Hintergrundbilder liest "
                "nur Windows 7",
                static_cast<unsigned long>(windows.major), static_cast<unsigned long>(windows.minor),
                static_cast<unsigned long>(windows.build));
  return detail;
}
