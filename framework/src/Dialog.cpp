/*
 * Runs modal dialogs on a window created hidden. DoModal hands its object to DialogProc through
 * WM_INITDIALOG; DialogProc keeps it in the window's DWLP_USER slot and passes each later message
 * to Dispatch, which picks the handler. EndDialog leaves the result and the end flag in the
 * object, where DoModal reads them. UpdateData moves values between controls and variables through
 * the DDX functions.
 */
#include <fw/App.h>
#include <fw/Dialog.h>
#include <fw/Face.h>

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
  // Attaches once: a control that already has a handle keeps it, so repeated UpdateData calls
  // change nothing here.
  if (rControl.m_hWnd == nullptr) rControl.m_hWnd = ::GetDlgItem(pDX->m_pDlgWnd->m_hWnd, nIDC);
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
  CWnd* control = pDX->m_pDlgWnd->GetDlgItem(nIDC);
  if (control == nullptr) return;
  // TRUE reads the control into the variable, FALSE shows the variable in the control.
  if (pDX->m_bSaveAndValidate) {
    value = control->GetWindowText();
  } else {
    control->SetWindowText(value);
  }
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
  CWnd* control = pDX->m_pDlgWnd->GetDlgItem(nIDC);
  if (control == nullptr) return;
  if (pDX->m_bSaveAndValidate) {
    value = static_cast<int>(control->SendMessage(BM_GETCHECK));
  } else {
    control->SendMessage(BM_SETCHECK, static_cast<WPARAM>(value));
  }
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog* CDialog::FromHandle(HWND hWnd) {
  return reinterpret_cast<CDialog*>(::GetWindowLongPtrA(hWnd, DWLP_USER));
}

INT_PTR CDialog::DoModal() {
  // With no parent the dialog is owned by the main window, unless it is the main window.
  CWnd* owner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
  HWND hOwner = (owner && owner != this) ? owner->m_hWnd : nullptr;

  // Reset before the window exists, because OnInitDialog runs during creation and may already call
  // EndDialog. Resetting later would lose that result.
  m_bModalEnded = false;
  m_nModalResult = -1;
  // An owner that was already disabled stays so afterwards: whoever disabled it, such as an outer
  // dialog, still counts on that.
  const bool ownerWasEnabled = hOwner && ::IsWindowEnabled(hOwner);
  if (ownerWasEnabled) ::EnableWindow(hOwner, FALSE);

  HWND hDlg = fw::face::CreateDialogHidden(m_nIDTemplate, hOwner, DialogProc, reinterpret_cast<LPARAM>(this));
  if (hDlg != nullptr) {
    // A dialog that ended inside OnInitDialog is never shown.
    if (!m_bModalEnded) {
      ::ShowWindow(hDlg, SW_SHOWNORMAL);
      fw::face::RunModalLoop(*this);
    }
    // The owner takes over before the dialog goes, so that Windows does not
    // hand the activation to some other program's window in between.
    ::ShowWindow(hDlg, SW_HIDE);
    if (ownerWasEnabled) ::EnableWindow(hOwner, TRUE);
    if (hOwner && ::GetActiveWindow() == hDlg) ::SetActiveWindow(hOwner);
    ::DestroyWindow(hDlg);
  } else if (ownerWasEnabled) {
    ::EnableWindow(hOwner, TRUE);
  }
  m_hWnd = nullptr;
  ForgetChildren();
  return hDlg ? m_nModalResult : -1;
}

void CDialog::EndDialog(int nResult) {
  // DoModal returns this stored value, not the one given to Windows, so both fields must be set
  // here.
  m_nModalResult = nResult;
  m_bModalEnded = true;
  ::EndDialog(m_hWnd, nResult);
  // Wakes the modal loop, which may be waiting for a message.
  ::PostMessageA(m_hWnd, WM_NULL, 0, 0);
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
  CDataExchange dx(this, bSaveAndValidate);
  DoDataExchange(&dx);
  return TRUE;
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg) { return ::IsDialogMessageA(m_hWnd, pMsg); }

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  if (UpdateData(TRUE)) EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::OnPaint() { Default(); }

HCURSOR CDialog::OnQueryDragIcon() { return nullptr; }

HBRUSH CDialog::OnCtlColor(CDC*, CWnd*, UINT) { return nullptr; }

// Handles clicks only. The message map is asked first, so an entry for IDOK or IDCANCEL takes the
// place of OnOK or OnCancel.
bool CDialog::DispatchCommand(UINT nID, UINT nCode) {
  if (nCode != BN_CLICKED) return false;
  const MessageMap map = GetMessageMap();
  for (std::size_t i = 0; i < map.count; ++i) {
    if (map.entries[i].nID == nID) {
      (this->*map.entries[i].pfnHandler)();
      return true;
    }
  }
  if (nID == IDOK) {
    OnOK();
    return true;
  }
  if (nID == IDCANCEL) {
    OnCancel();
    return true;
  }
  return false;
}

INT_PTR CDialog::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  // Cleared for each message, so that after OnPaint it tells whether this paint asked for the
  // default; FALSE then leaves the painting to Windows.
  m_bUseDefault = false;
  switch (message) {
    case WM_INITDIALOG:
      return OnInitDialog();
    case WM_COMMAND:
      return DispatchCommand(LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_PAINT:
      OnPaint();
      return m_bUseDefault ? FALSE : TRUE;
    case WM_QUERYDRAGICON:
      return reinterpret_cast<INT_PTR>(OnQueryDragIcon());
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
      CDC dc(reinterpret_cast<HDC>(wParam));
      HWND hControl = reinterpret_cast<HWND>(lParam);
      // For WM_CTLCOLORDLG the handle is the dialog's own, which needs no child wrapper.
      CWnd* pWnd = (hControl == m_hWnd) ? static_cast<CWnd*>(this) : WrapChild(hControl);
      // The messages are consecutive: WM_CTLCOLORSTATIC (0x0138) less WM_CTLCOLORMSGBOX (0x0132)
      // gives 6.
      const UINT kind = message - WM_CTLCOLORMSGBOX;  // CTLCOLOR_MSGBOX .. CTLCOLOR_STATIC
      // A null brush equals FALSE, so Windows uses its default colours.
      return reinterpret_cast<INT_PTR>(OnCtlColor(&dc, pWnd, kind));
    }
    default:
      return FALSE;
  }
}

INT_PTR CALLBACK CDialog::DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CDialog* dialog = nullptr;
  if (message == WM_INITDIALOG) {
    dialog = reinterpret_cast<CDialog*>(lParam);
    dialog->m_hWnd = hWnd;
    ::SetWindowLongPtrA(hWnd, DWLP_USER, lParam);
  } else {
    dialog = FromHandle(hWnd);
  }
  // Messages such as WM_SETFONT arrive before WM_INITDIALOG, when no object is stored yet.
  if (dialog == nullptr) return FALSE;
  // Nothing may unwind into Windows' dialog manager.
  try {
    return dialog->Dispatch(message, wParam, lParam);
  } catch (...) {
    const std::exception_ptr error = std::current_exception();
    try {
      dialog->OnHandlerException(error);
    } catch (...) {
      // Telling it failed too: the dialog goes on as it can.
    }
    return FALSE;
  }
}
