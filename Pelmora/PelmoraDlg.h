// The main dialog. It runs the notice dialog before it shows itself, then
// offers the three commands that change the logon image.
#pragma once

#include "HinweisDlg.h"
#include "cli/CommandLineInfo.h"
#include "logon/LogonCommands.h"
#include "res/resource.h"
#include "storage/CommandLock.h"

#include <fw/Afx.h>

#include <functional>
#include <optional>

class CPelmoraDlg : public CDialogEx {
 public:
  CPelmoraDlg();

  enum { IDD = IDD_PELMORA_DIALOG };

 protected:
  HICON m_hIcon;
  CHinweisDlg m_notice;
  CStatic m_imageStatic;
  CString m_strImage;
  HBRUSH m_hBrush;
  CString m_strResolution;
  int m_nFirstImageSaved;   // 1 while the first-image copy exists
  bool m_bIs32BitWindows;   // taken over from the notice dialog
  CCommandLock m_commandLock;  // held by a command while it changes files and the switch, not during a box

  // The running command's event (CommandEvent.cpp): which command, and what
  // it ended with. Nothing is set while the user only looked (a cancelled
  // file dialog, a No): no event then.
  struct CommandEvent {
    CliCommand command = CliCommand::None;
    CString file;    // the chosen image
    CString fitted;  // what a fitting copy put in place holds
    std::optional<logon::LogonResult> result;  // the logic's last word
    bool busy = false;  // another Pelmora kept working for the whole wait
    CString stoppedByError;  // an exception ended the command: what the event says of it
  };
  CommandEvent m_event;

  void DoDataExchange(CDataExchange* pDX) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnInitDialog() override;
  MessageMap GetMessageMap() const override;

  void OnPaint() override;
  HCURSOR OnQueryDragIcon() override;
  HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;
  void OnRestoreStock();
  void OnChooseImage();
  void OnRestoreFirst();
  void OnHelpFirst();
  void OnHelpStock();
  void OnLogoClicked();
  // A command ended by an exception: the lock let go, the event, a box, the
  // buttons back (CommandEvent.cpp).
  void OnHandlerException(const std::exception_ptr& error) override;

  // The frame that the three commands share. The five buttons other than
  // the command's own are hidden while it works and shown again at its end.
  void HideOtherButtons(UINT nOwnButton);
  void ShowOtherButtons(UINT nOwnButton);
  // Shows the progress bar for 160 steps of 20 ms; it stays shown, full,
  // until the switch has been set.
  void RunProgressSweep();
  // Sets the background switch: directly on 32-bit Windows, through the
  // switch program on 64-bit Windows, the dialog painting meanwhile; then
  // hides the progress bar. False (after telling the user what the logon
  // screen will show with the switch and the policy as they are now) when it
  // could not be set. lpszActiveImage names the image the logon screen shows while
  // the switch is 1.
  bool SetBackgroundSwitch(DWORD dwValue, LPCSTR lpszActiveImage);
  // Asks whether to restart now; on Yes restarts and ends the dialog.
  void OfferRestart(LPCSTR lpszPrompt);

 private:
  // The state the window-free command layer works on, and taking back what
  // it leaves.
  logon::Session LogonSession() const;
  void TakeOver(const logon::Session& session);

  // Sweep, switch and, once the switch is set, the note (if any) and the
  // restart prompt. False when the switch could not be set. workDuringSweep
  // (if any) runs on a worker beside the sweep and ends before the switch
  // is set, the bar full and the dialog painting while it outlasts the
  // sweep; what it returns is the note.
  bool FinishCommand(DWORD dwSwitchValue, LPCSTR lpszPrompt, LPCSTR lpszActiveImage,
                     const CString& note = CString(), const std::function<CString()>& workDuringSweep = nullptr);
  // Takes the machine lock for a command and reads again what another run
  // may have changed; false (after telling the user) when another Pelmora
  // kept working for the whole wait.
  bool TakeCommandLock();
  // Writes the running command's event once, as the command line's exit
  // code and record columns would tell the same result, and forgets it.
  // Nothing when the command ended before anything was refused or done.
  void ReportCommandEvent();
  // Tells the user why a command stopped (caption "Fehler..."), the
  // command's lock let go first: nobody waits for the box.
  void ReportFailure(const CString& text);
  // After a command's file work: each restore button enabled exactly when
  // pressing it would change something.
  void MatchRestoreButtons();
  void EnableButton(int nID, bool bEnable);

  // Installing a chosen image.
  bool ChooseImageFile(CString& path);
  // True when `image` may be installed: the chosen file as it is, or a
  // fitting copy held by `copy` that the user agreed to.
  bool IsImageAcceptable(LPCSTR path, logon::ChosenImage& image, CFittingCopy& copy);
  bool AcceptFittingCopy(LPCSTR path, logon::ChosenImage& image, CFittingCopy& copy);
  // Under the lock, after the question: the checks of the file's name and
  // place again (the bytes stay those judged). False (after letting go of
  // the lock and telling the user) when it is refused now.
  bool IsStillAcceptable(LPCSTR path, logon::ChosenImage& image);
  void TellRefusal(const logon::LogonResult& refused);
  // The active image only; the shape files follow during the sweep.
  bool InstallImage(const logon::ChosenImage& image);
  // Restoring the stock image: the file work, with a note when the
  // placeholder was missing and whether it was put in place. False (after
  // telling the user) on a failure.
  bool KeepFirstImageAndPlacePlaceholder(CString& note, bool& placeholderPlaced);
  // Restoring the first image: the first-image copy becomes the active image.
  // False (after telling the user) on a failure or when there was nothing to do.
  bool PutFirstImageBack();

  // Enables or disables the two restore buttons from the active image (when
  // the notice was acknowledged) and from the state file.
  void SetRestoreButtons(bool bTestActiveImage);

  friend struct PelmoraDlgProbe;  // unit tests read the members
};
