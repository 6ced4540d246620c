// The frame that the three commands share: the other buttons hidden while a
// command works, the progress sweep, the background switch and the restart
// prompt.
#include "PelmoraDlg.h"

#include "CommandTexts.h"
#include "PolicyTexts.h"
#include "logon/StatusFacts.h"
#include "storage/ProgramRun.h"
#include "storage/SystemPaths.h"

#include <fw/Worker.h>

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

constexpr int kSweepSteps = 160;
constexpr DWORD kSweepStepMs = 20;

// The restart ends within seconds; a hanging one does not hang the dialog
// for good (room for a slow or busy machine).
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
}

bool CPelmoraDlg::SetBackgroundSwitch(DWORD dwValue, LPCSTR lpszActiveImage) {
  // The switch program may take seconds to start on a busy machine: it runs
  // from a worker, and the full bar stays and the dialog paints meanwhile.
  const logon::Session session = LogonSession();
  logon::LogonResult result;
  {
    fw::CWorker worker;
    worker.Start([&result, session, dwValue] { result = logon::SetLogonSwitch(session, dwValue); });
    worker.JoinPainting();
  }
  GetDlgItem(IDC_PROGRESS)->ShowWindow(SW_HIDE);
  if (result.outcome == logon::Outcome::Done) return true;
  m_event.result = result;
  // What the logon screen will show with the switch and the policy as they
  // are now: the same decision as /status's.
  logon::StatusFacts facts = logon::ReadStatusFacts(m_bIs32BitWindows);
  // A policy that could not be removed stands, also where it cannot be read back.
  if (result.onlyPolicyNotSet && dwValue == 0 && !facts.policyValue) facts.policyValue = 1;
  const CString shown = ShownText(logon::ShownAtNextLogon(facts), lpszActiveImage);
  if (result.onlyPolicyNotSet) {
    ReportFailure(dwValue == 1 ? PolicyNotSetText(shown) : PolicyNotRemovedText(shown));
    return false;
  }
  LPCSTR switchProgram = logon::SwitchProgramFor(dwValue);
  ReportFailure(m_bIs32BitWindows            ? SwitchNotWrittenText(shown)
                : result.switchProgramUnsafe ? SwitchProgramUnsafeText(switchProgram, shown)
                                             : SwitchProgramFailedText(switchProgram, shown));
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

bool CPelmoraDlg::FinishCommand(DWORD dwSwitchValue, LPCSTR lpszPrompt, LPCSTR lpszActiveImage, const CString& note,
                                const std::function<CString()>& workDuringSweep) {
  CString told = note;
  {
    // The sweep's 3.2 s are spent anyway: the work runs beside it, and the
    // switch waits for work the sweep did not cover, the bar full and the
    // dialog painting meanwhile.
    fw::CWorker worker;
    CString workNote;
    if (workDuringSweep) worker.Start([&workDuringSweep, &workNote] { workNote = workDuringSweep(); });
    RunProgressSweep();
    worker.JoinPainting();
    if (!workNote.IsEmpty()) told = workNote;
  }
  if (!SetBackgroundSwitch(dwSwitchValue, lpszActiveImage)) return false;
  // The files and the switch are done: the questions that follow wait for
  // the user, not for another run.
  m_commandLock.Release();
  // Before the restart prompt, whose Yes ends the program.
  ReportCommandEvent();
  if (!told.IsEmpty()) MessageBox(told, kNoteCaption, MB_OK | MB_ICONINFORMATION);
  OfferRestart(lpszPrompt);
  return true;
}

void CPelmoraDlg::ReportFailure(const CString& text) {
  m_commandLock.Release();
  MessageBox(text, kFailureCaption, MB_OK | MB_ICONERROR);
}

logon::Session CPelmoraDlg::LogonSession() const {
  logon::Session session;
  session.is32BitWindows = m_bIs32BitWindows;
  session.firstImageSaved = m_nFirstImageSaved;
  return session;
}

void CPelmoraDlg::TakeOver(const logon::Session& session) { m_nFirstImageSaved = session.firstImageSaved; }

void CPelmoraDlg::MatchRestoreButtons() {
  const logon::LogonState now = logon::ReadLogonState(m_bIs32BitWindows);
  EnableButton(IDC_RESTORE_FIRST, logon::RestoreFirstWouldChange(now));
  EnableButton(IDC_RESTORE_STOCK, logon::RestoreStockWouldChange(now));
}

void CPelmoraDlg::EnableButton(int nID, bool bEnable) { GetDlgItem(nID)->EnableWindow(bEnable ? TRUE : FALSE); }
