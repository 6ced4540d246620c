/*
 * Erases the background through the window's own message handling, then draws the icon over it.
 */
#include "MinimisedIcon.h"

void PaintMinimisedIcon(CWnd& window, HICON hIcon) {
  CPaintDC dc(&window);
  window.SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);

  const int cxIcon = ::GetSystemMetrics(SM_CXICON);
  const int cyIcon = ::GetSystemMetrics(SM_CYICON);
  CRect rect;
  window.GetClientRect(&rect);
  // Width 101 and icon 32 give 70 / 2 = 35.
  const int x = (rect.Width() - cxIcon + 1) / 2;
  const int y = (rect.Height() - cyIcon + 1) / 2;
  dc.DrawIcon(x, y, hIcon);
}
