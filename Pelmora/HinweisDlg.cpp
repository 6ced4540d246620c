#include "HinweisDlg.h"

#include "Colors.h"
#include "commands/TrustTexts.h"
#include "storage/CommandLock.h"
#include "storage/DataFolder.h"
#include "storage/DataFolderTrust.h"
#include "storage/LogonFolders.h"
#include "storage/SystemKind.h"
#include "storage/SystemPaths.h"

namespace {

// The user waits before a window that does not answer: a command of another
// Pelmora takes a few seconds; after ten a box says why nothing happens.
constexpr DWORD kLockWaitMs = 10000;

void ReportMissingFolder(CWnd& owner, SystemPath folder) {
  // The System32 form is the one the user finds in Explorer, on both kinds of Windows.
  owner.MessageBox(FolderNotCreatedText(SystemPathFor(true, folder)), "Fehler...", MB_OK | MB_ICONERROR);
}

}  // namespace

CHinweisDlg::CHinweisDlg()
    : CDialog(IDD_HINWEIS, nullptr),
      m_bNoticeRead(0),
      m_hBrush(nullptr),
      m_bSavedImageFound(false),
      m_bIs32BitWindows(false) {}

void CHinweisDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_NOTICE_READ, m_bNoticeRead);
}

CDialog::MessageMap CHinweisDlg::GetMessageMap() const {
  static const ClickEntry entries[] = {
      OnClicked(IDC_NOTICE_READ, &CHinweisDlg::OnNoticeReadClicked),
      OnClicked(IDOK, &CHinweisDlg::OnBnClickedOk),
  };
  return MessageMap{entries, sizeof(entries) / sizeof(entries[0])};
}

BOOL CHinweisDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_bIs32BitWindows = DetectSystemKind();
  m_hBrush = ::CreateSolidBrush(kLightYellow);
  GetDlgItem(IDOK)->EnableWindow(FALSE);
  if (CheckedDataFolder() == DataFolderState::Unsafe) {
    MessageBox(DataFolderUnsafeText(kDataFolder), "Fehler...", MB_OK | MB_ICONERROR);
    EndDialog(IDABORT);
    return TRUE;
  }
  // Folders and state file are prepared as no other run works on them.
  CCommandLock lock;
  if (lock.Take(m_bIs32BitWindows, kLockWaitMs) == CommandLockResult::Busy) {
    MessageBox(BusyText(true), "Hinweis...", MB_OK | MB_ICONEXCLAMATION);
    EndDialog(IDABORT);
    return TRUE;
  }
  if (const std::optional<SystemPath> missing = PrepareLogonFolders(m_bIs32BitWindows, m_bSavedImageFound)) {
    ReportMissingFolder(*this, *missing);
    EndDialog(IDABORT);
  }
  return TRUE;
}

void CHinweisDlg::OnNoticeReadClicked() {
  UpdateData(TRUE);
  if (m_bNoticeRead == 1) GetDlgItem(IDOK)->EnableWindow(TRUE);
  if (m_bNoticeRead == 0) GetDlgItem(IDOK)->EnableWindow(FALSE);
}

void CHinweisDlg::OnBnClickedOk() { CDialog::OnOK(); }
