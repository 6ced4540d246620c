// Resource ids of the switch programs.
#pragma once

#define IDD_TESMAR_DIALOG 102
#define IDR_MAINFRAME 128
