// The switch program's dialog. It never shows itself: while it initialises
// it writes the background switch and ends.
#pragma once

#include "BackgroundSwitch.h"
#include "TesmarNames.h"
#include "res/resource.h"

#include <fw/Afx.h>

class CTesmarDlg : public CDialogEx {
 public:
  CTesmarDlg();

  enum { IDD = IDD_TESMAR_DIALOG };

  // What was written: the value and the policy (read for the exit code).
  const BackgroundSwitchWrite& SwitchWrite() const { return m_switchWrite; }

 protected:
  HICON m_hIcon;

  BOOL OnInitDialog() override;
  void OnPaint() override;
  HCURSOR OnQueryDragIcon() override;

 private:
  BackgroundSwitchWrite m_switchWrite;
};
