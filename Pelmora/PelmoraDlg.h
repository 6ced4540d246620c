// The main dialog. It runs the notice dialog before it shows itself, then
// offers the three commands that change the logon image.
#pragma once

#include "HinweisDlg.h"
#include "res/resource.h"

#include <fw/Afx.h>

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

  // The frame that the three commands share. The five buttons other than
  // the command's own are hidden while it works and shown again at its end.
  void HideOtherButtons(UINT nOwnButton);
  void ShowOtherButtons(UINT nOwnButton);
  // Shows the progress bar for 160 steps of 20 ms, then hides it again.
  void RunProgressSweep();
  // Sets the background switch: directly on 32-bit Windows, through the
  // switch program on 64-bit Windows. False (after telling the user) when it
  // could not be set.
  bool SetBackgroundSwitch(DWORD dwValue);
  // Asks whether to restart now; on Yes restarts and ends the dialog.
  void OfferRestart(LPCSTR lpszPrompt);

 private:
  // Sweep, switch and, once the switch is set, the restart prompt. False
  // when the switch could not be set.
  bool FinishCommand(DWORD dwSwitchValue, LPCSTR lpszPrompt);
  // A command could not make its change: the user is told what did not
  // happen, and the restore buttons follow the files really there.
  void ReportFailure(const CString& text);
  void MatchRestoreButtonsToFiles();
  void EnableButton(int nID, bool bEnable);
  // Renames the active image to the first-image copy and waits for it; false
  // (after telling the user) when that does not happen.
  bool KeepActiveImageAsFirst();

  // Installing a chosen image.
  bool ChooseImageFile(CString& path, CString& name);
  bool IsImageAcceptable(const CString& path, const CString& name);
  bool InstallImage(const CString& path, const CString& name);
  // Restoring the stock image: keeps the active image as the first-image
  // copy and puts the placeholder in its place.
  bool KeepFirstImageAndPlacePlaceholder();
  // Restoring the first image: the first-image copy becomes the active image.
  bool PutFirstImageBack();

  // Enables or disables the two restore buttons from the active image (when
  // the notice was acknowledged) and from the state file.
  void SetRestoreButtons(bool bTestActiveImage);

  friend struct PelmoraDlgProbe;  // unit tests read the members
};
