// One event in the Application log, which administrators of many machines
// collect (event forwarding, monitoring tools) and read remotely.
#pragma once

#include <fw/WinApi.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fw {

enum class EventLevel { Information, Warning, Error };

// Writes one event to the Application log under `source`, with `strings`
// (Windows-1252) as its insertion strings and userSid (string form,
// "S-1-5-18"; empty: none) as the account the log files it under; a source
// nobody registered still writes (Windows then shows the strings without a
// message text). Returns 0, or Windows' error number when the log took no
// event; a log that has not answered within a few seconds counts as
// WAIT_TIMEOUT, and the program goes on without waiting for it.
DWORD ReportApplicationEvent(const char* source, EventLevel level, DWORD eventId,
                             const std::vector<std::string>& strings, const std::string& userSid);

// The decisions of the Windows face, apart so that tests reach them.

// The type the log files an event of this level under (ReportEvent's wType).
WORD EventTypeOf(EventLevel level);

// What the caller tells of a write it waited for on another thread, from
// the wait's answer (WaitForSingleObject): the write's own answer when the
// thread ended within the bound; otherwise WAIT_TIMEOUT, since the event may
// still come, or never.
DWORD EventWriteAnswer(DWORD waited, DWORD writeAnswer);

// A write handed to a thread of its own. Caller and thread each hold a
// share; whichever lets go last frees it, so that a thread still writing
// after its caller's bound has passed writes into nothing freed.
struct HandedOverWrite {
  std::function<DWORD()> write;
  DWORD answer = 0;
};
// The thread's part: runs the write, keeps its answer, and lets go of the
// thread's share (made with new for it).
void RunHandedOverWrite(std::shared_ptr<HandedOverWrite>* threadShare);

}  // namespace fw
