#include "TesmarApp.h"

#include "TesmarDlg.h"

CTesmarApp theApp;

BOOL CTesmarApp::InitInstance() {
  CWinApp::InitInstance();

  CShellManager* pShellManager = new CShellManager;
  SetRegistryKey("Vom lokalen Anwendungs-Assistenten generierte Anwendungen");

  CTesmarDlg dlg;
  m_pMainWnd = &dlg;
  dlg.DoModal();

  delete pShellManager;
  m_nExitCode = dlg.SwitchWritten() ? 0 : 1;
  return FALSE;
}
