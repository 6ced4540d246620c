// The simulated machine runs a worker's work at a point the test chooses
// (Machine::RunWorkAfterSleeps): at once, inside a later Sleep of the
// caller, or when the caller joins it. It runs to its end there.
#include <fw/Worker.h>

#include "State.h"

using namespace sim::detail;

namespace fw {

void CWorker::Start(std::function<void()> work) {
  Wait();
  m_error = nullptr;
  NoteEvent("worker start");
  m_thread = this;
  Sim().pendingWork.push_back(
      {this, Sim().workAfterSleeps, [this, work = std::move(work)] { RunKeepingError(work); }});
  if (Sim().workAfterSleeps == 0) RunPendingWork(this, true);
}

void CWorker::Wait() {
  if (m_thread == nullptr) return;
  // What has not run by now runs while the caller waits: on the caller's clock.
  RunPendingWork(this, false);
  NoteEvent("worker joined");
  m_thread = nullptr;
}

void CWorker::JoinPainting() {
  // Work due after more of the caller's sleeps: each round of the wait is the
  // windows painting (event "paint"), then 100 ms on the clock, which counts
  // as one of those sleeps. Work that waits for the join runs there.
  while (m_thread != nullptr && WorkWaitsForSleeps(this)) {
    NoteEvent("paint");
    Sim().now += 100;
    CountSleepForPendingWork();
  }
  Join();
}

void RunEach(size_t count, const std::function<bool(size_t)>& work) {
  for (size_t n = 0; n < count; ++n) {
    if (!work(n)) return;
  }
}

}  // namespace fw
