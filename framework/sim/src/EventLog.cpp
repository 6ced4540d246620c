// The simulated face of fw/EventLog.h: the machine keeps every event, or
// answers with the error it was told to.
#include <fw/EventLog.h>

#include "State.h"

using namespace sim::detail;

namespace fw {

DWORD ReportApplicationEvent(const char* source, EventLevel level, DWORD eventId,
                             const std::vector<std::string>& strings) {
  if (Sim().eventWriteError != 0) return Sim().eventWriteError;
  Sim().reportedEvents.push_back(sim::ReportedEvent{source, level, eventId, strings});
  return 0;
}

}  // namespace fw
