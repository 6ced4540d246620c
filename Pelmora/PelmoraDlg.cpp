#include "PelmoraDlg.h"

#include "Colors.h"
#include "MinimisedIcon.h"
#include "storage/FileWait.h"
#include "storage/StateFile.h"
#include "storage/SystemPaths.h"

CPelmoraDlg::CPelmoraDlg()
    : CDialogEx(IDD_PELMORA_DIALOG, nullptr),
      m_hIcon(AfxGetApp()->LoadIcon(IDR_MAINFRAME)),
      m_hBrush(nullptr),
      m_nFirstImageSaved(0),
      m_bIs32BitWindows(false) {}

void CPelmoraDlg::DoDataExchange(CDataExchange* pDX) {
  CDialogEx::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_IMAGE_STATIC, m_imageStatic);
  DDX_Text(pDX, IDC_IMAGE_STATIC, m_strImage);
  DDX_Text(pDX, IDC_RESOLUTION, m_strResolution);
}

CDialog::MessageMap CPelmoraDlg::GetMessageMap() const {
  static const ClickEntry entries[] = {
      OnClicked(IDC_RESTORE_STOCK, &CPelmoraDlg::OnRestoreStock),
      OnClicked(IDC_CHOOSE_IMAGE, &CPelmoraDlg::OnChooseImage),
      OnClicked(IDC_RESTORE_FIRST, &CPelmoraDlg::OnRestoreFirst),
      OnClicked(IDC_HELP_FIRST, &CPelmoraDlg::OnHelpFirst),
      OnClicked(IDC_HELP_STOCK, &CPelmoraDlg::OnHelpStock),
      OnClicked(IDC_LOGO, &CPelmoraDlg::OnLogoClicked),
  };
  return MessageMap{entries, sizeof(entries) / sizeof(entries[0])};
}

BOOL CPelmoraDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();

  SetIcon(m_hIcon, TRUE);
  SetIcon(m_hIcon, FALSE);
  m_hBrush = ::CreateSolidBrush(kLightYellow);

  CWnd* progress = GetDlgItem(IDC_PROGRESS);
  progress->SendMessage(PBM_SETRANGE, 0, MAKELPARAM(0, 100));
  progress->ShowWindow(SW_HIDE);

  m_strResolution.Format("%d x %d", ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));

  // The notice dialog prepares folders and state file before anyone sees a window.
  const INT_PTR noticeResult = m_notice.DoModal();
  if (noticeResult == IDABORT) {
    // The data folder is unsafe, another Pelmora is at work, or the
    // logon-background folders could not be made; the user has been told.
    EndDialog(IDABORT);
    return TRUE;
  }
  // Taken over however the notice ended: it has detected the kind in any
  // case, and no command may run with a kind that contradicts it.
  m_bIs32BitWindows = m_notice.m_bIs32BitWindows;
  SetRestoreButtons(noticeResult == IDOK);

  UpdateData(FALSE);
  return TRUE;
}

void CPelmoraDlg::SetRestoreButtons(bool bTestActiveImage) {
  if (bTestActiveImage) {
    const bool activeImageExists = PathExists(SystemPathFor(m_bIs32BitWindows, SystemPath::ActiveImage));
    GetDlgItem(IDC_RESTORE_STOCK)->EnableWindow(activeImageExists ? TRUE : FALSE);
  }
  ReadStateFile(m_nFirstImageSaved);
  if (m_nFirstImageSaved == 1) {
    GetDlgItem(IDC_RESTORE_FIRST)->EnableWindow(TRUE);
    GetDlgItem(IDC_RESTORE_STOCK)->EnableWindow(TRUE);
  } else if (m_nFirstImageSaved == 0) {
    GetDlgItem(IDC_RESTORE_FIRST)->EnableWindow(FALSE);
  }
}

void CPelmoraDlg::OnPaint() {
  if (IsIconic()) {
    PaintMinimisedIcon(*this, m_hIcon);
  } else {
    CDialogEx::OnPaint();
  }
}

HCURSOR CPelmoraDlg::OnQueryDragIcon() { return static_cast<HCURSOR>(m_hIcon); }
