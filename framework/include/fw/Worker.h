// Work done on a second thread while the caller goes on (the progress sweep
// of a command), and the caller waiting for its end.
#pragma once

#include <functional>

namespace fw {

class CWorker {
 public:
  CWorker() = default;
  CWorker(const CWorker&) = delete;
  CWorker& operator=(const CWorker&) = delete;
  // Waits for work still running: nothing outlives its caller's frame.
  ~CWorker() { Join(); }

  // Starts `work` on its own thread. Where no thread can be started, the
  // work runs here, to its end, before Start returns. One work at a time:
  // a running one is waited for first.
  void Start(std::function<void()> work);

  // Returns once the work has ended (at once when none was started). Every
  // wait inside the work is bounded, so this one is too.
  void Join();

 private:
  void* m_thread = nullptr;  // the thread's handle (Windows); unused on the simulated machine
  std::function<void()> m_work;
};

}  // namespace fw
