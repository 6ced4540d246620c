// The dialog's word on the shape files, which stand beside the active image.
#pragma once

#include <fw/String.h>

// The shape files could not be written: the new image is in place all the
// same (caption "Hinweis...").
CString ShapeSetFailedText();
