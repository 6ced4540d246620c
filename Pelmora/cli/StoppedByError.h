// A command that an exception ended (memory that could not be had while
// reading a large file, say): told as an outcome of its own, code 16, on
// every channel, instead of the runtime's abort.
#pragma once

#include "CommandLineInfo.h"

#include <fw/String.h>

#include <exception>

// What the record, the event and the box say of it: what went wrong, and
// where to see what now holds.
CString StoppedByErrorDetail(const std::exception_ptr& error);
