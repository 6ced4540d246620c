// The application object: one global instance of a CWinApp subclass, whose
// InitInstance runs the program. There is no message loop besides the
// dialogs' own.
#pragma once

#include <fw/String.h>
#include <fw/Wnd.h>

// Takes the program's arguments one by one, as the application framework
// hands them over: a switch ("/name" or "-name") without its sign.
class CCommandLineInfo {
 public:
  virtual ~CCommandLineInfo() = default;
  // pszParam: the argument, without the leading "/" or "-" when bFlag is
  // TRUE. bLast: this is the last argument.
  virtual void ParseParam(LPCSTR pszParam, BOOL bFlag, BOOL bLast) = 0;
};

class CWinApp {
 public:
  CWinApp();
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;
  virtual ~CWinApp();

  // Returns FALSE to end the program (all our programs do).
  virtual BOOL InitInstance() { return TRUE; }
  // The program's exit code.
  virtual int ExitInstance() { return m_nExitCode; }

  // Names the registry key under which the framework would keep settings;
  // nothing is stored there.
  void SetRegistryKey(LPCSTR lpszRegistryKey) { m_strRegistryKey = lpszRegistryKey; }
  HICON LoadIcon(UINT nIDResource) const;
  HCURSOR LoadCursor(UINT nIDResource) const;
  // Hands each argument after the program's name to rCmdInfo, in order; the
  // C runtime has split the command line (quotes group words with spaces).
  void ParseCommandLine(CCommandLineInfo& rCmdInfo);

  CWnd* m_pMainWnd = nullptr;
  CString m_strRegistryKey;

 protected:
  int m_nExitCode = 0;
};

// Created and deleted by InitInstance as the framework's shell services; it holds nothing.
class CShellManager {};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetResourceHandle();

// Runs the application object: InitInstance, then the exit code of ExitInstance.
int AfxWinMain();
