// What the framework needs from the face it runs on (real Windows or the
// simulated machine): the few steps that cannot be plain Windows calls.
// Only the framework itself includes this header.
#pragma once

#include <fw/WinApi.h>

#include <string>
#include <vector>

class CDialog;

namespace fw::face {

// Creates the dialog of this template id, not yet visible whatever its
// template says; WM_INITDIALOG has run when it returns. nullptr on failure.
HWND CreateDialogHidden(UINT nIDTemplate, HWND hOwner, DLGPROC pfnDialogProc, LPARAM lParam);

// Runs the modal loop of a shown dialog until it has ended.
void RunModalLoop(CDialog& dialog);

// The arguments after the program's name, as the C runtime split them.
std::vector<std::string> CommandLineArguments();

// Registers the system's control classes that dialog templates use (the
// progress bar), before the first dialog is created.
void RegisterControlClasses();

// The module whose resources the program uses.
HINSTANCE ResourceModule();

}  // namespace fw::face
