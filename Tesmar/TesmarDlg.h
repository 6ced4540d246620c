// The switch program's dialog. It never shows itself: while it initialises
// it writes the background switch and ends.
#pragma once

#include "TesmarNames.h"
#include "res/resource.h"

#include <fw/Afx.h>

class CTesmarDlg : public CDialogEx {
 public:
  CTesmarDlg();

  enum { IDD = IDD_TESMAR_DIALOG };

  // The value was written (read for the exit code).
  bool SwitchWritten() const { return m_bSwitchWritten; }

 protected:
  HICON m_hIcon;

  BOOL OnInitDialog() override;
  void OnPaint() override;
  HCURSOR OnQueryDragIcon() override;

 private:
  bool m_bSwitchWritten = false;
};
