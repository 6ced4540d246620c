// The simulated face of fw/EventLog.h: the machine keeps every event, or
// answers with the error it was told to. WAIT_TIMEOUT stands for a log that
// does not answer within the bound: its write would still go on.
#include <fw/EventLog.h>

#include "State.h"

using namespace sim::detail;

namespace fw {

DWORD ReportApplicationEvent(const char* source, EventLevel level, DWORD eventId,
                             const std::vector<std::string>& strings, const std::string& userSid) {
  const DWORD error = Sim().eventWriteError;
  if (error == WAIT_TIMEOUT) return EventWriteAnswer(WAIT_TIMEOUT, 0);
  if (error != 0) return EventWriteAnswer(WAIT_OBJECT_0, error);
  Sim().reportedEvents.push_back(sim::ReportedEvent{source, level, EventTypeOf(level), eventId, strings, userSid});
  return EventWriteAnswer(WAIT_OBJECT_0, 0);
}

}  // namespace fw
