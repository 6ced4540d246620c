#include <fw/App.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // The progress bar class of the common controls must be registered before
  // a dialog template that uses it is created.
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
  ::InitCommonControlsEx(&controls);
  return AfxWinMain();
}
