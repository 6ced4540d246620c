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
  // The main program tells a policy that alone failed from a switch not written.
  m_nExitCode = static_cast<int>(dlg.SwitchWrite().ExitCode());
  return FALSE;
}
