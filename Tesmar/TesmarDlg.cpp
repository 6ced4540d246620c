#include "TesmarDlg.h"

#include "MinimisedIcon.h"

namespace {
constexpr DWORD kSwitchValue = TESMAR_VALUE;
}

CTesmarDlg::CTesmarDlg() : CDialogEx(IDD_TESMAR_DIALOG, nullptr), m_hIcon(AfxGetApp()->LoadIcon(IDR_MAINFRAME)) {}

BOOL CTesmarDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  SetIcon(m_hIcon, TRUE);
  SetIcon(m_hIcon, FALSE);
  ShowWindow(SW_HIDE);

  // A 64-bit program writes the native registry view, which the logon screen reads.
  m_switchWrite = WriteBackgroundSwitch(kSwitchValue);

  // Ends the dialog before its modal loop would start.
  OnOK();
  return TRUE;
}

void CTesmarDlg::OnPaint() {
  if (IsIconic()) {
    PaintMinimisedIcon(*this, m_hIcon);
  } else {
    CDialogEx::OnPaint();
  }
}

HCURSOR CTesmarDlg::OnQueryDragIcon() { return static_cast<HCURSOR>(m_hIcon); }
