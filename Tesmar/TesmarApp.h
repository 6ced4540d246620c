// The switch program: sets the background switch and ends. It reads no
// command line; its exit code is 0 when the value was written.
#pragma once

#include "TesmarNames.h"

#include <fw/Afx.h>

class CTesmarApp : public CWinApp {
 public:
  BOOL InitInstance() override;
};

extern CTesmarApp theApp;
