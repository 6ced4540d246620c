/*
 * Passes the process entry to MFC and returns its exit code.
 */
#include <fw/App.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return AfxWinMain(); }
