// Modal dialogs on a dialog-template resource, with data exchange and a
// table of button handlers. One dialog procedure stores the object on
// WM_INITDIALOG and hands each message to a short chain of virtuals.
#pragma once

#include <exception>

#include <fw/String.h>
#include <fw/Wnd.h>

#include <cstddef>

class CDataExchange {
 public:
  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate) : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}
  BOOL m_bSaveAndValidate;  // TRUE: controls to members; FALSE: members to controls
  CWnd* m_pDlgWnd;
};

// Binds a control object to the control with this id (once).
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
// Moves a control's text.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
// Moves a check box's state: 0 not ticked, 1 ticked.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);

class CDialog : public CWnd {
 public:
  using ClickHandler = void (CDialog::*)();
  struct ClickEntry {
    UINT nID;
    ClickHandler pfnHandler;
  };
  // The button handlers of a dialog class: BN_CLICKED (and STN_CLICKED) by control id.
  struct MessageMap {
    const ClickEntry* entries;
    std::size_t count;
  };
  template <class TDialog>
  static ClickEntry OnClicked(UINT nID, void (TDialog::*pfnHandler)()) {
    return ClickEntry{nID, static_cast<ClickHandler>(pfnHandler)};
  }

  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  ~CDialog() override = default;

  // Runs the dialog modally; returns the code given to EndDialog, or -1 when
  // the template could not be loaded.
  virtual INT_PTR DoModal();
  void EndDialog(int nResult);
  // TRUE: controls to members; FALSE: members to controls.
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

  // Called by the modal loop before a message is dispatched; TRUE when the
  // message was handled (the dialog manager's keyboard handling).
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  bool IsModalEnded() const { return m_bModalEnded; }

  // The dialog object of a window created by DoModal, or nullptr.
  static CDialog* FromHandle(HWND hWnd);

 protected:
  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  virtual void DoDataExchange(CDataExchange*) {}
  virtual MessageMap GetMessageMap() const { return MessageMap{nullptr, 0}; }
  virtual void OnPaint();
  virtual HCURSOR OnQueryDragIcon();
  // Returns the brush for a colour request, or nullptr for the dialog
  // manager's default.
  virtual HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  // A handler ended by an exception (memory that could not be had): the
  // dialog tells it here; nothing unwinds into Windows' dialog manager.
  virtual void OnHandlerException(const std::exception_ptr&) {}
  // Inside a handler: let the dialog manager's default handling run as well.
  void Default() { m_bUseDefault = true; }

 private:
  static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
  INT_PTR Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
  bool DispatchCommand(UINT nID, UINT nCode);

  UINT m_nIDTemplate;
  CWnd* m_pParentWnd;
  bool m_bModalEnded = false;
  int m_nModalResult = -1;
  bool m_bUseDefault = false;
};

// The framework's extended dialog; this program uses nothing beyond CDialog.
class CDialogEx : public CDialog {
 public:
  using CDialog::CDialog;
};
