#include "PelmoraApp.h"

#include "PelmoraDlg.h"
#include "cli/CommandLineInfo.h"
#include "cli/CommandLineRun.h"
#include "storage/DataFolderTrust.h"

CPelmoraApp theApp;

BOOL CPelmoraApp::InitInstance() {
  CWinApp::InitInstance();

  // Before anything in the data folder is used; held open until the end.
  CDataFolderCheck dataFolder;

  // With arguments the program runs one command and shows no dialog.
  CPelmoraCommandLineInfo commandLine;
  ParseCommandLine(commandLine);
  if (commandLine.HasArguments()) {
    m_nExitCode = RunCommandLine(commandLine);
    return FALSE;
  }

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
