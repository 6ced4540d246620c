// The application: runs the main dialog and ends when it ends, or, started
// with arguments, runs one command from the command line.
#pragma once

#include <fw/Afx.h>

class CPelmoraApp : public CWinApp {
 public:
  BOOL InitInstance() override;
};

extern CPelmoraApp theApp;
