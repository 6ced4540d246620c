// Bounded file calls on the simulated machine: the call runs at once; a call
// that meets a never-acknowledged oplock (Machine::HoldOplock) lets the
// whole bound pass on the clock and fails as cancelled.
#include "State.h"

#include <fw/BoundedCall.h>

using namespace sim::detail;

namespace fw {

bool CallWithinBound(std::function<bool()> call, DWORD boundMs, bool* timedOut) {
  State& s = Sim();
  const bool outer = !s.inBoundedCall;
  s.inBoundedCall = true;
  s.callBoundMs = boundMs;
  s.callTimedOut = false;
  const bool result = call();
  const bool late = s.callTimedOut && !result;
  if (outer) s.inBoundedCall = false;
  if (timedOut != nullptr) *timedOut = late;
  return result;
}

}  // namespace fw
