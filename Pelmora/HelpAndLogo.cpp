// The "?" help boxes and the logo link of the main dialog.
#include "PelmoraDlg.h"
#include "Settings.h"

namespace {

// Each line padded to the width of the longest, as the boxes show them.
constexpr const char* kHelpFirstText =
    "Falls vorher schon ein anderes Hintergrundbild, als das \n"
    "Windows Original Hintergrundbild auf Ihrem Computer     \n"
    "eingestellt war, wird dieses wiederhergestellt.         \n"
    "Viele Computerhersteller verwenden ein eigenes          \n"
    "Hintergrundbild f\374r die Dovuzovaz.                      \n"
    "                                                        \n"
    "Ist das bei Ihnen nicht der Fall, wird das erste Bild   \n"
    "welches Sie geladen hatten wiederhergestellt.           \n";

constexpr const char* kHelpStockText =
    "Das Original Windows Hintergrundbild wird          \n"
    "wiederhergestellt. Wie nach einer Neuinstallation. \n";

constexpr const char* kHelpCaption = "Hilfe...";

}  // namespace

void CPelmoraDlg::OnHelpFirst() { MessageBox(kHelpFirstText, kHelpCaption, MB_OK | MB_ICONINFORMATION); }

void CPelmoraDlg::OnHelpStock() { MessageBox(kHelpStockText, kHelpCaption, MB_OK | MB_ICONINFORMATION); }

// ShellExecuteA hands the address to the program registered for it and does not wait for that
// program to end.
void CPelmoraDlg::OnLogoClicked() { ::ShellExecuteA(nullptr, "open", kMakerHomePage, nullptr, nullptr, SW_SHOWNORMAL); }

// A mouse move over the logo is addressed to the logo's own window, not to the dialog, so it is
// caught here, before it is dispatched.
BOOL CPelmoraDlg::PreTranslateMessage(MSG* pMsg) {
  CWnd* logo = GetDlgItem(IDC_LOGO);
  // The null test must stand before m_hWnd is read.
  if (pMsg->message == WM_MOUSEMOVE && logo != nullptr && pMsg->hwnd == logo->m_hWnd) {
    ::SetCursor(AfxGetApp()->LoadCursor(IDC_LOGO_HAND));
  }
  // Passed on after the cursor change too, or the logo would miss its mouse moves and the dialog
  // its keyboard handling.
  return CDialogEx::PreTranslateMessage(pMsg);
}
