// Painting of a dialog that is minimised: its icon, centred.
#pragma once

#include <fw/Wnd.h>

// Paints the icon centred in the window's client area, after the icon
// background has been erased.
void PaintMinimisedIcon(CWnd& window, HICON hIcon);
