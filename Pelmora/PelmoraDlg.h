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

 private:
  // Enables or disables the two restore buttons from the active image (when
  // the notice was acknowledged) and from the state file.
  void SetRestoreButtons(bool bTestActiveImage);

  friend struct PelmoraDlgProbe;  // unit tests read the members
};
