// The notice dialog: the first window the user sees. While it initialises it
// prepares what every command relies on: the system kind, the logon-background
// folders and the state file.
#pragma once

#include "res/resource.h"

#include <fw/Afx.h>

class CHinweisDlg : public CDialog {
 public:
  CHinweisDlg();

  enum { IDD = IDD_HINWEIS };

  int m_bNoticeRead;         // the check box: 0 not ticked, 1 ticked
  HBRUSH m_hBrush;           // light-yellow background
  bool m_bSavedImageFound;   // the first-image copy existed at the start
  bool m_bIs32BitWindows;    // the detected system kind

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;
  MessageMap GetMessageMap() const override;

  void OnNoticeReadClicked();
  void OnBnClickedOk();
};
