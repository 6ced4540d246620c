// The colours of both dialogs.
#pragma once

#include <fw/WinApi.h>

constexpr COLORREF kLightYellow = RGB(255, 255, 194);  // backgrounds
constexpr COLORREF kBlue = RGB(0, 0, 255);             // texts
constexpr COLORREF kGreen = RGB(0, 138, 0);            // the resolution and image texts
