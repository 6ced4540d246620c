// The switch was written, but the machine policy beside it was not: what the
// logon screen shows now, and what can hide or keep the image.
#pragma once

#include <fw/String.h>

// "UseOEMBackground" could not be set beside "OEMBackground" 1. `shown` is
// one of the kShown texts (CommandTexts.h).
CString PolicyNotSetText(LPCSTR shown);
// "UseOEMBackground" could not be removed beside "OEMBackground" 0.
CString PolicyNotRemovedText(LPCSTR shown);
