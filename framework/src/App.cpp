/*
 * Carries a program from start to exit. The application object puts itself in g_app when
 * constructed, and AfxWinMain finds it there, runs InitInstance and returns what ExitInstance
 * gives. AfxGetMainWnd goes through the same pointer, so it answers null while no application
 * object exists.
 */
#include <fw/App.h>
#include <fw/Face.h>

#include "DllSearchOrder.h"

namespace {
CWinApp* g_app = nullptr;
}

CWinApp::CWinApp() { g_app = this; }

CWinApp::~CWinApp() {
  if (g_app == this) g_app = nullptr;
}

HICON CWinApp::LoadIcon(UINT nIDResource) const {
  return ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource));
}

HCURSOR CWinApp::LoadCursor(UINT nIDResource) const {
  return ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource));
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) {
  const std::vector<std::string> arguments = fw::face::CommandLineArguments();
  for (size_t i = 0; i < arguments.size(); ++i) {
    const char* param = arguments[i].c_str();
    const bool flag = param[0] == '/' || param[0] == '-';
    // The switch character is cut off: "/s" arrives as "s" with TRUE, "a.txt" whole with FALSE.
    // The last argument also carries TRUE as the third parameter.
    rCmdInfo.ParseParam(flag ? param + 1 : param, flag ? TRUE : FALSE, i + 1 == arguments.size() ? TRUE : FALSE);
  }
}

CWinApp* AfxGetApp() { return g_app; }

CWnd* AfxGetMainWnd() { return g_app ? g_app->m_pMainWnd : nullptr; }

HINSTANCE AfxGetResourceHandle() { return fw::face::ResourceModule(); }

int AfxWinMain() {
  // First of all: from here on anything may load a DLL by name, the
  // registration of the control classes included.
  fw::SetSafeDllSearchOrder();
  fw::face::RegisterControlClasses();
  CWinApp* app = AfxGetApp();
  if (app == nullptr) return 1;
  app->InitInstance();
  app->m_pMainWnd = nullptr;
  return app->ExitInstance();
}
