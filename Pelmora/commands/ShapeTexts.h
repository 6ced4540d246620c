// The dialog's word on the shape files, which stand beside the active image.
#pragma once

#include "logon/LogonResult.h"

#include <fw/String.h>

#include <string>
#include <vector>

// What an install that has put its image in place tells of its shape files
// (caption "Hinweis..."): that they could not be written, and which files
// other than its own stand at shape names, whose screens show them and not
// the new image. Empty when there is nothing to tell: the set is complete,
// or none could be tried (no data folder, as before there were shape files).
CString ShapeSetNote(const logon::LogonResult& result);

// The lines that name the files standing at shape names and say that the
// screens of their shapes show them.
std::vector<CString> StandingShapeLines(const std::vector<std::string>& standing);
