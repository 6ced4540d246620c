#include "HinweisDlg.h"

#include "Colors.h"
#include "storage/FileWait.h"
#include "storage/StateFile.h"
#include "storage/SystemKind.h"
#include "storage/SystemPaths.h"

namespace {

constexpr DWORD kPollIntervalMs = 100;
// A folder that has not appeared after about five seconds will not appear.
constexpr int kFolderWaitTests = 50;

void ReportMissingFolder(CWnd& owner, SystemPath folder) {
  // The System32 form is the one the user finds in Explorer, on both kinds of Windows.
  CString text = "Der Ordner\n";
  text += SystemPathFor(true, folder);
  text += "\nkonnte nicht angelegt werden.\n"
          "\n"
          "Bitte pr\374fen Sie, ob Sie das Programm als Administrator\n"
          "ausf\374hren und ob dort eine Datei dieses Namens liegt.\n"
          "\n"
          "Das Programm wird beendet.\n";
  owner.MessageBox(text, "Fehler...", MB_OK | MB_ICONERROR);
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
  if (!PrepareLogonFolders()) EndDialog(IDABORT);
  return TRUE;
}

bool CHinweisDlg::PrepareLogonFolders() {
  // Tested before the folders are made, so a fresh system reads "no copy".
  m_bSavedImageFound = PathExists(SystemPathFor(m_bIs32BitWindows, SystemPath::FirstImageCopy));
  for (SystemPath folder : {SystemPath::InfoFolder, SystemPath::BackgroundsFolder}) {
    LPCSTR path = SystemPathFor(m_bIs32BitWindows, folder);
    if (!PathExists(path)) ::CreateDirectoryA(path, nullptr);
    if (!WaitForPath(path, true, kPollIntervalMs, kFolderWaitTests)) {
      ReportMissingFolder(*this, folder);
      return false;
    }
  }
  WriteStateFile(m_bSavedImageFound ? 1 : 0);
  return true;
}

void CHinweisDlg::OnNoticeReadClicked() {
  UpdateData(TRUE);
  if (m_bNoticeRead == 1) GetDlgItem(IDOK)->EnableWindow(TRUE);
  if (m_bNoticeRead == 0) GetDlgItem(IDOK)->EnableWindow(FALSE);
}

void CHinweisDlg::OnBnClickedOk() { CDialog::OnOK(); }
