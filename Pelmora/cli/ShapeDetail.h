// What a run's record and box say of the shape files an install wrote.
#pragma once

#include "logon/LogonResult.h"

#include <fw/String.h>

// For the record line of an install that ended Done: how many shape files
// were written, why none when there are none, and what the screens show
// where another file stands at a shape name.
CString ShapeRecordDetail(const logon::LogonResult& result, bool noShapes);

// The result box's detail of an install that ended Done: what the command
// changed and, when the shape files could not be written or another file
// stands at a shape name (also with no set, /noshapes), what the screens of
// those shapes show.
CString ShapeBoxDetail(const logon::LogonResult& result, const CString& doneDetail, bool noShapes);
