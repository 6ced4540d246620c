// One event in the Application log, which administrators of many machines
// collect (event forwarding, monitoring tools) and read remotely.
#pragma once

#include <fw/WinApi.h>

#include <string>
#include <vector>

namespace fw {

enum class EventLevel { Information, Warning, Error };

// Writes one event to the Application log under `source`, with `strings`
// (Windows-1252) as its insertion strings; a source nobody registered still
// writes (Windows then shows the strings without a message text). Returns 0,
// or Windows' error number when the log took no event; a log that has not
// answered within a few seconds counts as WAIT_TIMEOUT, and the program
// goes on without waiting for it.
DWORD ReportApplicationEvent(const char* source, EventLevel level, DWORD eventId,
                             const std::vector<std::string>& strings);

}  // namespace fw
