// The colours of both dialogs: light-yellow backgrounds, blue texts, and
// green for the resolution and image texts of the main dialog.
#include "Colors.h"
#include "HinweisDlg.h"
#include "PelmoraDlg.h"

namespace {

// The dialog's own background: light yellow, from the dialog's brush.
HBRUSH PaintBackground(CDC* pDC, HBRUSH hBrush) {
  pDC->SetBkColor(kLightYellow);
  return hBrush;
}

// A control's text colour, on an opaque light-yellow background.
HBRUSH PaintText(CDC* pDC, COLORREF textColor, HBRUSH hBrush) {
  pDC->SetTextColor(textColor);
  return PaintBackground(pDC, hBrush);
}

}  // namespace

HBRUSH CPelmoraDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  if (nCtlColor == CTLCOLOR_DLG) return PaintBackground(pDC, m_hBrush);
  switch (pWnd->GetDlgCtrlID()) {
    case IDOK:
    case IDCANCEL:
    case IDC_PROGRESS:
    case IDC_RESTORE_STOCK:
    case IDC_STATIC:
    case IDC_HELP_FIRST:
    case IDC_CHOOSE_IMAGE:
    case IDC_RESTORE_FIRST:
    case IDC_HELP_STOCK:
    case IDC_LOGO:
      return PaintText(pDC, kBlue, m_hBrush);
    case IDC_IMAGE_STATIC:
    case IDC_RESOLUTION:
      return PaintText(pDC, kGreen, m_hBrush);
    default:
      return CDialogEx::OnCtlColor(pDC, pWnd, nCtlColor);
  }
}

HBRUSH CHinweisDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  if (nCtlColor == CTLCOLOR_DLG) return PaintBackground(pDC, m_hBrush);
  switch (pWnd->GetDlgCtrlID()) {
    case IDOK:
    case IDCANCEL:
    case IDC_NOTICE_READ:
    case IDC_STATIC:
      return PaintText(pDC, kBlue, m_hBrush);
    default:
      return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
  }
}
