// user32 and gdi32 of the simulated machine: windows whose state lives in
// memory, the messages the programs send, message boxes, cursors, brushes.
#include "State.h"

#include <fw/Dialog.h>

#include <algorithm>
#include <cstring>

using namespace sim;
using namespace sim::detail;

namespace {

// DestroyWindow only clears the flag and keeps the record, so a handle to a destroyed window can
// still be tested here.
bool Alive(HWND hWnd) { return hWnd != nullptr && hWnd->alive; }

// If low exceeds high, low wins.
int Clamp(int value, int low, int high) { return std::max(low, std::min(value, high)); }

// What DefDlgProc and the controls' own window procedures do with a message.
LRESULT DefaultHandling(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETICON: {
      // Any wParam other than ICON_BIG selects the small icon.
      HICON& slot = wParam == ICON_BIG ? hWnd->bigIcon : hWnd->smallIcon;
      HICON previous = slot;
      slot = reinterpret_cast<HICON>(lParam);
      return reinterpret_cast<LRESULT>(previous);
    }
    case PBM_SETRANGE: {
      // The old range goes back packed as it came in: minimum in the low word, maximum in the high
      // word. Each limit therefore has 16 bits, 0 to 65535.
      const LRESULT previous = MAKELONG(hWnd->rangeMin, hWnd->rangeMax);
      hWnd->rangeMin = LOWORD(lParam);
      hWnd->rangeMax = HIWORD(lParam);
      return previous;
    }
    case PBM_SETPOS: {
      // The trace shows the position asked for, while positions gets the clamped one. With a range
      // of 0 to 100, a request for 150 is traced as 150 and stored as 100.
      NoteEvent("pos " + WindowName(hWnd) + " " + std::to_string(wParam));
      const LRESULT previous = hWnd->position;
      // The control clamps a position outside its range.
      hWnd->position = Clamp(static_cast<int>(wParam), hWnd->rangeMin, hWnd->rangeMax);
      hWnd->positions.push_back(hWnd->position);
      // Drawing the bar costs simulated time, so each update moves the clock, even one that leaves
      // the position unchanged.
      Sim().now += Sim().progressDrawMs;
      return previous;
    }
    case PBM_GETPOS:
      return hWnd->position;
    case BM_GETCHECK:
      return hWnd->check;
    case BM_SETCHECK:
      hWnd->check = static_cast<int>(wParam);
      return 0;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      // SendMessageA gets here when a dialog procedure answers a colour message with 0, so the
      // sender still receives a brush.
      return reinterpret_cast<LRESULT>(Sim().defaultBrush.get());
    default:
      return 0;
  }
}

// For these messages the dialog procedure's return value is itself the result. For others it only
// says whether the message was handled. The range test works because the WM_CTLCOLOR messages have
// consecutive numbers.
bool ReturnsDirectly(UINT message) {
  return message == WM_INITDIALOG || message == WM_QUERYDRAGICON ||
         (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC);
}

}  // namespace

namespace sim::detail {

HWND__* CreateWindowFromTemplate(const DialogTemplate& dialog, HWND__* owner) {
  State& s = Sim();
  // The state owns every window; parent, owner and children are plain pointers. Each window is
  // allocated on its own, so these pointers survive the growth of the vector as controls are
  // added.
  s.windows.push_back(std::make_unique<HWND__>());
  HWND__* window = s.windows.back().get();
  window->isDialog = true;
  window->className = "#32770";
  window->text = dialog.caption;
  // The dialog starts hidden whatever its template says, and becomes visible through ShowWindow.
  window->style = dialog.style & ~static_cast<DWORD>(WS_VISIBLE);
  window->exStyle = dialog.exStyle;
  window->owner = owner;
  for (const ControlTemplate& control : dialog.controls) {
    s.windows.push_back(std::make_unique<HWND__>());
    HWND__* child = s.windows.back().get();
    child->id = control.id;
    child->className = control.className;
    child->text = control.text;
    child->imageId = control.imageId;
    child->style = control.style;
    child->exStyle = control.exStyle;
    // The control's own flag only. IsWindowVisible also asks the parent, so a visible control in a
    // hidden dialog does not count as visible.
    child->visible = (control.style & WS_VISIBLE) != 0;
    child->enabled = (control.style & WS_DISABLED) == 0;
    child->parent = window;
    window->children.push_back(child);
  }
  return window;
}

}  // namespace sim::detail

BOOL DestroyWindow(HWND hWnd) {
  if (!Alive(hWnd)) return FALSE;
  // Traced while the window is still alive and its state unchanged.
  NoteEvent("destroy " + WindowName(hWnd));
  if (Sim().activeWindow == hWnd) Sim().activeWindow = nullptr;
  hWnd->alive = false;
  hWnd->visible = false;
  // The controls die with their dialog, so their handles are refused from now on as well. The
  // dialog procedure gets no message about it.
  for (HWND child : hWnd->children) child->alive = false;
  return TRUE;
}

BOOL IsWindow(HWND hWnd) { return Alive(hWnd); }

BOOL EndDialog(HWND hDlg, INT_PTR) {
  if (!Alive(hDlg)) return FALSE;
  // The window is only hidden; it stays alive until DestroyWindow. The result passed in is not
  // kept.
  hDlg->visible = false;
  return TRUE;
}

HWND GetDlgItem(HWND hDlg, int nIDDlgItem) {
  if (!Alive(hDlg)) return nullptr;
  // Searches the direct children in template order and returns the first match, hidden and
  // disabled ones included.
  for (HWND child : hDlg->children) {
    if (child->id == nIDDlgItem) return child;
  }
  return nullptr;
}

int GetDlgCtrlID(HWND hWnd) { return Alive(hWnd) ? hWnd->id : 0; }

// A control gives its dialog, a top-level window its owner, which may be null.
HWND GetParent(HWND hWnd) { return Alive(hWnd) ? (hWnd->parent ? hWnd->parent : hWnd->owner) : nullptr; }

BOOL ShowWindow(HWND hWnd, int nCmdShow) {
  if (!Alive(hWnd)) return FALSE;
  NoteEvent((nCmdShow == SW_HIDE ? "hide " : "show ") + WindowName(hWnd));
  // As in Windows, the result tells whether the window was visible before, not whether the call
  // succeeded.
  const BOOL wasVisible = hWnd->visible;
  hWnd->visible = nCmdShow != SW_HIDE;
  // SW_SHOWNORMAL activates a top-level window.
  if (hWnd->parent == nullptr && nCmdShow == SW_SHOWNORMAL) Sim().activeWindow = hWnd;
  return wasVisible;
}

// A control destroyed along with its dialog, or any other dead window, is never reported as
// active.
HWND GetActiveWindow() { return Alive(Sim().activeWindow) ? Sim().activeWindow : nullptr; }

HWND SetActiveWindow(HWND hWnd) {
  HWND previous = GetActiveWindow();
  // Only a living top-level window can become active. Otherwise nothing changes, and the current
  // one is still returned.
  if (Alive(hWnd) && hWnd->parent == nullptr) {
    NoteEvent("activate " + WindowName(hWnd));
    Sim().activeWindow = hWnd;
  }
  return previous;
}

BOOL EnableWindow(HWND hWnd, BOOL bEnable) {
  if (!Alive(hWnd)) return FALSE;
  NoteEvent((bEnable ? "enable " : "disable ") + WindowName(hWnd));
  // The result is nonzero if the window was disabled before the call, so enabling an enabled
  // window returns 0.
  const BOOL wasDisabled = !hWnd->enabled;
  hWnd->enabled = bEnable != FALSE;
  return wasDisabled;
}

BOOL IsWindowVisible(HWND hWnd) {
  if (!Alive(hWnd) || !hWnd->visible) return FALSE;
  // Climbs the parent chain, and one hidden ancestor is enough for FALSE. An owner is not asked.
  return hWnd->parent ? IsWindowVisible(hWnd->parent) : TRUE;
}

BOOL IsWindowEnabled(HWND hWnd) { return Alive(hWnd) && hWnd->enabled; }

BOOL IsIconic(HWND hWnd) { return Alive(hWnd) && hWnd->iconic; }

BOOL SetWindowTextA(HWND hWnd, LPCSTR lpString) {
  if (!Alive(hWnd)) return FALSE;
  hWnd->text = lpString ? lpString : "";
  return TRUE;
}

int GetWindowTextA(HWND hWnd, LPSTR lpString, int nMaxCount) {
  if (!Alive(hWnd) || nMaxCount <= 0) return 0;
  // One place is kept for the terminating zero: "abcdef" with nMaxCount 4 gives "abc" and returns
  // 3.
  const int length = std::min(static_cast<int>(hWnd->text.size()), nMaxCount - 1);
  std::memcpy(lpString, hWnd->text.data(), static_cast<size_t>(length));
  lpString[length] = '\0';
  return length;
}

int GetWindowTextLengthA(HWND hWnd) { return Alive(hWnd) ? static_cast<int>(hWnd->text.size()) : 0; }

LRESULT SendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  if (!Alive(hWnd)) return 0;
  if (hWnd->isDialog && hWnd->proc) {
    // A dialog's procedure sees each message first; a control has none and goes straight to the
    // default handling.
    const INT_PTR result = hWnd->proc(hWnd, Msg, wParam, lParam);
    if (ReturnsDirectly(Msg)) {
      // For WM_INITDIALOG and WM_QUERYDRAGICON even 0 is an answer. A colour message answered with
      // 0 falls through to the default brush.
      if (result != 0 || Msg == WM_INITDIALOG || Msg == WM_QUERYDRAGICON) return result;
    } else if (result) {
      // Nonzero means handled, and the result is what was stored under DWLP_MSGRESULT. It is not
      // reset before the call, so a handler whose result matters must set it.
      return hWnd->msgResult;
    }
  }
  return DefaultHandling(hWnd, Msg, wParam, lParam);
}

BOOL PostMessageA(HWND hWnd, UINT, WPARAM, LPARAM) {
  // The only posted message is the modal loop's wake-up call, which the
  // simulated loop does not need.
  return Alive(hWnd);
}

LONG_PTR SetWindowLongPtrA(HWND hWnd, int nIndex, LONG_PTR dwNewLong) {
  if (!Alive(hWnd)) return 0;
  // Every index other than DWLP_MSGRESULT shares the one user slot.
  LONG_PTR& slot = nIndex == DWLP_MSGRESULT ? hWnd->msgResult : hWnd->user;
  const LONG_PTR previous = slot;
  slot = dwNewLong;
  // The value a dialog stores under DWLP_USER is also kept as its framework object. The cast gives
  // both sides of the comparison the same type, as DWLP_USER is built with sizeof.
  if (nIndex == static_cast<int>(DWLP_USER)) hWnd->object = reinterpret_cast<CDialog*>(dwNewLong);
  return previous;
}

LONG_PTR GetWindowLongPtrA(HWND hWnd, int nIndex) {
  if (!Alive(hWnd)) return 0;
  return nIndex == DWLP_MSGRESULT ? hWnd->msgResult : hWnd->user;
}

BOOL IsDialogMessageA(HWND hDlg, LPMSG lpMsg) {
  // TRUE tells the message loop that the key has been used up. Only Enter and Escape are; other
  // messages and keys are left to the caller.
  if (!Alive(hDlg) || lpMsg->message != WM_KEYDOWN) return FALSE;
  if (lpMsg->wParam == 0x0D /* VK_RETURN */) {
    // The default push button, if it is enabled.
    for (HWND child : hDlg->children) {
      if (child->className == "Button" && (child->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
        // A disabled default button still swallows the key, but no command is sent, and the IDOK
        // fallback below is not tried.
        if (child->enabled) SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(child->id, BN_CLICKED), reinterpret_cast<LPARAM>(child));
        return TRUE;
      }
    }
    // Without a default button Enter means IDOK. The lParam is null when the dialog has no such
    // control.
    SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(hDlg, IDOK)));
    return TRUE;
  }
  if (lpMsg->wParam == 0x1B /* VK_ESCAPE */) {
    // Sent whether or not a Cancel button exists or is enabled, so the dialog procedure must
    // expect the command in either case.
    SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(hDlg, IDCANCEL)));
    return TRUE;
  }
  return FALSE;
}

BOOL GetClientRect(HWND hWnd, LPRECT lpRect) {
  if (!Alive(hWnd)) return FALSE;
  *lpRect = RECT{0, 0, hWnd->clientWidth, hWnd->clientHeight};
  return TRUE;
}

int MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
  State& s = Sim();
  // The owner's text is copied now, as it may change later. A null caption becomes the default
  // title of a German Windows.
  MessageBoxCall call{hWnd, Alive(hWnd) ? hWnd->text : std::string(), lpText ? lpText : "",
                      lpCaption ? lpCaption : "Fehler", uType, 0};
  NoteEvent("box " + call.caption);
  // The answer when no script is left, so the program can go on after the failure has been noted:
  // No to a yes/no question, OK otherwise.
  const int fallback = (uType & MB_TYPEMASK) == MB_YESNO ? IDNO : IDOK;
  if (s.messageBoxScripts.empty()) {
    s.failures.push_back("unexpected message box \"" + call.caption + "\": " + call.text);
    call.answer = fallback;
    s.messageBoxes.push_back(call);
    return call.answer;
  }
  // Taken off the queue before whileShown runs, so that a box opened from there gets the next
  // script.
  MessageBoxScript script = std::move(s.messageBoxScripts.front());
  s.messageBoxScripts.pop_front();
  // Text, caption and type must all match exactly. A difference is noted as a failure, but the
  // scripted answer is still given.
  if (script.text != call.text || script.caption != call.caption || script.type != call.type) {
    s.failures.push_back("message box differs from the script: got \"" + call.caption + "\" type " +
                         std::to_string(call.type) + " text [" + call.text + "], expected \"" + script.caption +
                         "\" type " + std::to_string(script.type) + " text [" + script.text + "]");
  }
  call.answer = script.answer;
  s.messageBoxes.push_back(call);
  // Runs after the box has been recorded, so it can already find this call, with its answer, among
  // the message boxes.
  if (script.whileShown) script.whileShown();
  return call.answer;
}

HDC BeginPaint(HWND, LPPAINTSTRUCT lpPaint) {
  // Each paint starts with a fresh context with no colours set. The state keeps it, so what was
  // set can be read after EndPaint.
  Sim().dcs.push_back(std::make_unique<HDC__>());
  lpPaint->hdc = Sim().dcs.back().get();
  return lpPaint->hdc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT*) { return TRUE; }

BOOL DrawIcon(HDC, int X, int Y, HICON hIcon) {
  Sim().drawnIcons.push_back(DrawIconCall{X, Y, hIcon});
  return TRUE;
}

HICON LoadIconA(HINSTANCE, LPCSTR lpIconName) {
  // Only numeric resource ids are supported; a name given as a string finds nothing.
  if (!IS_INTRESOURCE(lpIconName)) return nullptr;
  const int id = static_cast<int>(reinterpret_cast<ULONG_PTR>(lpIconName));
  return Sim().resources.icons.count(id) ? IconFor(id) : nullptr;
}

HCURSOR LoadCursorA(HINSTANCE hInstance, LPCSTR lpCursorName) {
  if (!IS_INTRESOURCE(lpCursorName)) return nullptr;
  const int id = static_cast<int>(reinterpret_cast<ULONG_PTR>(lpCursorName));
  // A null instance asks for a system cursor, and just this one exists. The program's own cursors
  // come from its resource script.
  if (hInstance == nullptr) return id == 32512 ? IconFor(0) : nullptr;
  return Sim().resources.cursors.count(id) ? IconFor(id) : nullptr;
}

HCURSOR SetCursor(HCURSOR hCursor) {
  HCURSOR previous = Sim().cursor;
  Sim().cursor = hCursor;
  return previous;
}

int GetSystemMetrics(int nIndex) {
  switch (nIndex) {
    case SM_CXSCREEN:
      return Sim().screenWidth;
    case SM_CYSCREEN:
      return Sim().screenHeight;
    case SM_CXICON:
    case SM_CYICON:
      return 32;
    default:
      return 0;
  }
}

HBRUSH CreateSolidBrush(COLORREF color) {
  Sim().brushes.push_back(std::make_unique<HBRUSH__>(HBRUSH__{color}));
  // Counted separately from the list of brushes.
  ++Sim().brushesCreated;
  return Sim().brushes.back().get();
}

COLORREF SetBkColor(HDC hdc, COLORREF color) {
  // An unset colour is kept apart from one set to white. The caller gets the default of a new
  // device context: white here, black for text, OPAQUE for the mode.
  const COLORREF previous = hdc->background.value_or(0x00FFFFFF);
  hdc->background = color;
  return previous;
}

COLORREF SetTextColor(HDC hdc, COLORREF color) {
  const COLORREF previous = hdc->text.value_or(0);
  hdc->text = color;
  return previous;
}

int SetBkMode(HDC hdc, int mode) {
  const int previous = hdc->backgroundMode.value_or(OPAQUE);
  hdc->backgroundMode = mode;
  return previous;
}
