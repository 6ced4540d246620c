// The frame that the three commands share: the other buttons hidden while a
// command works, the progress sweep, the background switch and the restart
// prompt.
#include "PelmoraDlg.h"

#include "BackgroundSwitch.h"
#include "CommandTexts.h"
#include "storage/DataFolder.h"
#include "storage/FileWait.h"
#include "storage/ProgramRun.h"
#include "storage/ShellFiles.h"
#include "storage/SystemPaths.h"

namespace {

// Each command's own button stays visible; these are the other five, in the
// order they are hidden and shown again.
struct OtherButtons {
  UINT nOwnButton;
  int ids[5];
};

constexpr OtherButtons kOtherButtons[] = {
    {IDC_CHOOSE_IMAGE, {IDC_RESTORE_FIRST, IDC_HELP_FIRST, IDC_RESTORE_STOCK, IDC_HELP_STOCK, IDOK}},
    {IDC_RESTORE_STOCK, {IDC_CHOOSE_IMAGE, IDC_HELP_FIRST, IDC_RESTORE_FIRST, IDC_HELP_STOCK, IDOK}},
    {IDC_RESTORE_FIRST, {IDC_CHOOSE_IMAGE, IDC_HELP_FIRST, IDC_RESTORE_STOCK, IDC_HELP_STOCK, IDOK}},
};

const OtherButtons& OtherButtonsOf(UINT nOwnButton) {
  for (const OtherButtons& buttons : kOtherButtons) {
    if (buttons.nOwnButton == nOwnButton) return buttons;
  }
  return kOtherButtons[0];
}

constexpr DWORD kFilePollMs = 100;
constexpr int kSweepSteps = 160;
constexpr DWORD kSweepStepMs = 20;

// The switch programs end within milliseconds. The bound allows for a cold
// start of a 64-bit program on a slow or busy machine (seen to take well over
// 10 s in an emulated one), and a program that hangs does not hang the
// dialog for good.
constexpr DWORD kSwitchProgramWaitMs = 30000;
constexpr DWORD kRestartWaitMs = 30000;
// shutdown.exe: restart, with a time-out of 0 seconds.
constexpr const char* kRestartArguments = "-r -t 00";

}  // namespace

void CPelmoraDlg::HideOtherButtons(UINT nOwnButton) {
  for (int id : OtherButtonsOf(nOwnButton).ids) GetDlgItem(id)->ShowWindow(SW_HIDE);
}

void CPelmoraDlg::ShowOtherButtons(UINT nOwnButton) {
  for (int id : OtherButtonsOf(nOwnButton).ids) GetDlgItem(id)->ShowWindow(SW_SHOWNORMAL);
}

void CPelmoraDlg::RunProgressSweep() {
  CWnd* progress = GetDlgItem(IDC_PROGRESS);
  progress->ShowWindow(SW_SHOWNORMAL);
  // Each step sleeps until its own deadline, 20 ms after the one before, so
  // the sweep lasts its 3.2 s however long the bar takes to draw and however
  // coarse the system's timer is.
  LARGE_INTEGER frequency;
  LARGE_INTEGER start;
  ::QueryPerformanceFrequency(&frequency);
  ::QueryPerformanceCounter(&start);
  // Positions past 100 show a full bar: it stays full for the last steps.
  for (int step = 0; step < kSweepSteps; ++step) {
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    const LONGLONG elapsedMs = (now.QuadPart - start.QuadPart) * 1000 / frequency.QuadPart;
    const LONGLONG dueMs = static_cast<LONGLONG>(step + 1) * kSweepStepMs;
    ::Sleep(dueMs > elapsedMs ? static_cast<DWORD>(dueMs - elapsedMs) : 0);
    progress->SendMessage(PBM_SETPOS, static_cast<WPARAM>(step), 0);
  }
  progress->ShowWindow(SW_HIDE);
}

bool CPelmoraDlg::SetBackgroundSwitch(DWORD dwValue) {
  if (m_bIs32BitWindows) {
    if (WriteBackgroundSwitch(dwValue)) return true;
    ReportFailure(SwitchNotWrittenText());
    return false;
  }
  // A 32-bit program's write would land in the 32-bit registry view; the
  // 64-bit switch program writes the native one, which the logon screen reads.
  LPCSTR switchProgram = dwValue == 1 ? kSwitchProgram1 : kSwitchProgram0;
  if (RunProgramAndWait(switchProgram, nullptr, kSwitchProgramWaitMs)) return true;
  ReportFailure(SwitchProgramFailedText(switchProgram));
  return false;
}

void CPelmoraDlg::OfferRestart(LPCSTR lpszPrompt) {
  if (MessageBox(lpszPrompt, kRestartCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  // By its full path and without the command interpreter, so that no
  // shutdown.exe of the working folder runs with administrator rights.
  if (!RunProgramAndWait(SystemPathFor(m_bIs32BitWindows, SystemPath::RestartProgram), kRestartArguments,
                         kRestartWaitMs)) {
    MessageBox(RestartFailedText(), kFailureCaption, MB_OK | MB_ICONERROR);
  }
  // Ends the dialog as "Beenden" does; the handler still finishes its steps.
  OnOK();
}

bool CPelmoraDlg::FinishCommand(DWORD dwSwitchValue, LPCSTR lpszPrompt) {
  RunProgressSweep();
  if (!SetBackgroundSwitch(dwSwitchValue)) return false;
  OfferRestart(lpszPrompt);
  return true;
}

void CPelmoraDlg::ReportFailure(const CString& text) {
  MessageBox(text, kFailureCaption, MB_OK | MB_ICONERROR);
  MatchRestoreButtonsToFiles();
}

void CPelmoraDlg::MatchRestoreButtonsToFiles() {
  const bool firstImageCopy = PathExists(SystemPathFor(m_bIs32BitWindows, SystemPath::FirstImageCopy));
  const bool activeImage = PathExists(SystemPathFor(m_bIs32BitWindows, SystemPath::ActiveImage));
  m_nFirstImageSaved = firstImageCopy ? 1 : 0;
  EnableButton(IDC_RESTORE_FIRST, firstImageCopy);
  EnableButton(IDC_RESTORE_STOCK, activeImage || firstImageCopy);
}

bool CPelmoraDlg::KeepActiveImageAsFirst() {
  LPCSTR firstImageCopy = SystemPathFor(m_bIs32BitWindows, SystemPath::FirstImageCopy);
  if (!RenameFile(SystemPathFor(m_bIs32BitWindows, SystemPath::ActiveImage), firstImageCopy) ||
      !AwaitPath(firstImageCopy, true, kFilePollMs)) {
    ReportFailure(FirstImageNotKeptText());
    return false;
  }
  m_nFirstImageSaved = 1;
  EnableButton(IDC_RESTORE_FIRST, true);
  EnableButton(IDC_RESTORE_STOCK, true);
  return true;
}

void CPelmoraDlg::EnableButton(int nID, bool bEnable) { GetDlgItem(nID)->EnableWindow(bEnable ? TRUE : FALSE); }
