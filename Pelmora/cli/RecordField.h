// A field of a record line as it is written: one line, one field, whatever
// the command line handed in.
#pragma once

#include <fw/String.h>

// The escape character of a record field.
constexpr char kRecordEscape = '%';

// The text with every control character (0x00-0x1F and 0x7F: tab, line
// feed, carriage return, ...) and the escape character itself written as
// '%' and two upper-case hex digits ("%09", "%0A", "%25"), so that no field
// ends its line or adds a field, and the original can be read back without
// doubt. Every other byte stays as it is (Windows-1252 letters such as ä).
CString RecordField(const CString& text);
