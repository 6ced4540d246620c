// One source, two programs: the build gives TESMAR_VALUE (1 or 0), and with
// it the class names CTesmar1App/CTesmar1Dlg or CTesmar0App/CTesmar0Dlg.
#pragma once

#ifndef TESMAR_VALUE
#error "TESMAR_VALUE (1 or 0) is set by the build"
#endif

#define TESMAR_PASTE(a, b, c) a##b##c
#define TESMAR_NAME(a, b, c) TESMAR_PASTE(a, b, c)
#define CTesmarApp TESMAR_NAME(CTesmar, TESMAR_VALUE, App)
#define CTesmarDlg TESMAR_NAME(CTesmar, TESMAR_VALUE, Dlg)
