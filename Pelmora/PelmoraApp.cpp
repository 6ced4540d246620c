#include "PelmoraApp.h"

#include "PelmoraDlg.h"

CPelmoraApp theApp;

BOOL CPelmoraApp::InitInstance() {
  CWinApp::InitInstance();

  // Shell services of the framework; nothing here uses them.
  CShellManager* pShellManager = new CShellManager;
  SetRegistryKey("Anmeldebild aendern ZORVAN");

  CPelmoraDlg dlg;
  m_pMainWnd = &dlg;
  dlg.DoModal();

  delete pShellManager;
  // No message loop follows: the program ends with the dialog.
  return FALSE;
}
