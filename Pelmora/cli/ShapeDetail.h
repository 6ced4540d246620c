// What a run's record and box say of the shape files an install wrote.
#pragma once

#include "logon/LogonResult.h"

#include <fw/String.h>

// For the record line of an install that ended Done: how many shape files
// were written, and why none when there are none.
CString ShapeRecordDetail(const logon::LogonResult& result, bool noShapes);

// The result box's detail of an install that ended Done: what the command
// changed and, when the shape files could not be written, what that means.
CString ShapeBoxDetail(const logon::LogonResult& result, const CString& doneDetail);
