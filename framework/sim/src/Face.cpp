// The framework's face on the simulated machine: dialogs from the loaded
// resource script and a modal loop run by the test's scripted user.
#include "State.h"

#include <fw/Dialog.h>
#include <fw/Face.h>


using namespace sim;
using namespace sim::detail;

namespace {

int g_module;  // its address is the program's module handle

}  // namespace

namespace fw::face {

HINSTANCE ResourceModule() { return reinterpret_cast<HINSTANCE>(&g_module); }

std::vector<std::string> CommandLineArguments() { return Sim().commandLine; }

HWND CreateDialogHidden(UINT nIDTemplate, HWND hOwner, DLGPROC pfnDialogProc, LPARAM lParam) {
  const DialogTemplate* dialog = Sim().resources.Dialog(static_cast<int>(nIDTemplate));
  if (dialog == nullptr) {
    // A missing template is kept as a failure of the run as well as answered with null, so it is
    // noticed even if the caller ignores the null.
    Sim().failures.push_back("no dialog template " + std::to_string(nIDTemplate) + " in the loaded resources");
    return nullptr;
  }
  HWND window = CreateWindowFromTemplate(*dialog, hOwner);
  // The procedure must be in place before WM_INITDIALOG is sent, or the dialog would miss its own
  // initialisation.
  window->proc = pfnDialogProc;
  SendMessageA(window, WM_INITDIALOG, 0, lParam);
  return window;
}

void RunModalLoop(CDialog& dialog) {
  HWND window = dialog.m_hWnd;
  DialogScript* script = nullptr;
  for (DialogScript& candidate : Sim().dialogScripts) {
    // The first unused script with this exact caption is taken, so several scripts for the same
    // caption serve its dialogs in their order in the list.
    if (!candidate.used && candidate.caption == window->text) {
      script = &candidate;
      break;
    }
  }
  if (script == nullptr) {
    Sim().failures.push_back("unexpected dialog \"" + window->text + "\"");
  } else {
    // Marked before it runs: a dialog of the same caption opened from within the script then takes
    // the next one instead of this one again.
    script->used = true;
    DialogUser user(window, &dialog);
    auto run = script->user;  // the script list may grow while it runs
    run(user);
  }
  // Also reached when no script matched. Ending the dialog with -1 lets the caller go on, so the
  // run reports the failure instead of hanging.
  if (!dialog.IsModalEnded()) {
    Sim().failures.push_back("dialog \"" + window->text + "\" is still open: the user would wait forever");
    dialog.EndDialog(-1);
  }
}

}  // namespace fw::face

// The scripted user.
namespace sim {

std::string DialogUser::Caption() const { return m_dialog->text; }
bool DialogUser::IsVisible() const { return IsWindowVisible(m_dialog) != FALSE; }

// A missing control is noted as a failure and returned as null, which callers must expect.
HWND DialogUser::Control(int id) const {
  HWND control = GetDlgItem(m_dialog, id);
  if (control == nullptr) Sim().failures.push_back("dialog \"" + m_dialog->text + "\" has no control " + std::to_string(id));
  return control;
}

bool DialogUser::Visible(int id) const { return IsWindowVisible(Control(id)) != FALSE; }
bool DialogUser::Enabled(int id) const { return IsWindowEnabled(Control(id)) != FALSE; }
bool DialogUser::Checked(int id) const {
  HWND control = Control(id);
  return control && control->check == BST_CHECKED;
}
std::string DialogUser::Text(int id) const {
  HWND control = Control(id);
  return control ? control->text : std::string();
}

void DialogUser::Click(int id) {
  HWND control = Control(id);
  if (control == nullptr) return;
  // The dialog itself is checked too, so a click on a disabled dialog is refused even if the
  // control is enabled.
  if (!IsWindowVisible(control) || !IsWindowEnabled(control) || !IsWindowEnabled(m_dialog)) {
    Sim().failures.push_back("click on control " + std::to_string(id) + " of \"" + m_dialog->text +
                             "\", which cannot be clicked (hidden or disabled)");
    return;
  }
  if (control->className == "Button" && (control->style & BS_TYPEMASK) == BS_AUTOCHECKBOX) {
    // The box changes before WM_COMMAND is sent, so the handler already reads the new state, as
    // with a real auto check box.
    control->check = control->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
  }
  SendMessageA(m_dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(control));
}

namespace {
// The key goes to PreTranslateMessage alone and the answer is dropped. Nothing is passed on to the
// window procedure if the dialog does not handle it there.
void PumpKey(CDialog* dialog, HWND window, WPARAM key) {
  MSG msg{window, WM_KEYDOWN, key, 0, 0, {0, 0}};
  dialog->PreTranslateMessage(&msg);
}
}  // namespace

void DialogUser::PressEnter() { PumpKey(m_object, m_dialog, 0x0D); }
void DialogUser::PressEscape() { PumpKey(m_object, m_dialog, 0x1B); }

void DialogUser::MoveMouseOver(int id) {
  HWND control = Control(id);
  if (control == nullptr) return;
  // WM_SETCURSOR comes first: the window's class cursor, the arrow for our controls.
  SetCursor(IconFor(0));
  // The message names the control and not the dialog as its window, so the dialog can tell what
  // the mouse is over.
  MSG msg{control, WM_MOUSEMOVE, 0, 0, 0, {0, 0}};
  m_object->PreTranslateMessage(&msg);
}

ColorRequest DialogUser::RequestColor(int id) {
  // The machine keeps the device context, so it outlives this call.
  Sim().dcs.push_back(std::make_unique<HDC__>());
  HDC dc = Sim().dcs.back().get();
  // Id 0 stands for the dialog's own background and keeps WM_CTLCOLORDLG.
  HWND source = id == 0 ? m_dialog : Control(id);
  UINT message = WM_CTLCOLORDLG;
  // Push buttons ask with WM_CTLCOLORBTN; check boxes, like statics, with WM_CTLCOLORSTATIC.
  const bool pushButton = source && source->className == "Button" && (source->style & BS_TYPEMASK) <= BS_DEFPUSHBUTTON;
  if (id != 0) message = pushButton ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC;
  // The procedure is called directly because its return value is the brush itself. Zero means that
  // it chose none, and the default brush is reported. The colours are read afterwards from the
  // device context it was given.
  const INT_PTR result = m_dialog->proc(m_dialog, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(source));
  ColorRequest request;
  request.usedDefaultBrush = result == 0;
  request.brush = result ? reinterpret_cast<HBRUSH>(result) : Sim().defaultBrush.get();
  request.background = dc->background;
  request.text = dc->text;
  request.backgroundMode = dc->backgroundMode;
  return request;
}

void DialogUser::Paint(bool minimised) {
  // The state stays as set until the next Paint.
  m_dialog->iconic = minimised;
  SendMessageA(m_dialog, WM_PAINT, 0, 0);
}

// Only stores the size. No WM_SIZE is sent, so the dialog sees it when it next asks.
void DialogUser::SetClientSize(int width, int height) {
  m_dialog->clientWidth = width;
  m_dialog->clientHeight = height;
}

}  // namespace sim
