// Work done on a second thread while the caller goes on (the progress sweep
// of a command), and the caller waiting for its end; and pieces of one work
// done side by side.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>

namespace fw {

class CWorker {
 public:
  CWorker() = default;
  CWorker(const CWorker&) = delete;
  CWorker& operator=(const CWorker&) = delete;
  // Waits for work still running: nothing outlives its caller's frame. An
  // exception of work nobody joined is dropped.
  ~CWorker() { Wait(); }

  // Starts `work` on its own thread. Where no thread can be started, the
  // work runs here, to its end, before Start returns. One work at a time:
  // a running one is waited for first.
  void Start(std::function<void()> work);

  // Returns once the work has ended (at once when none was started). Every
  // wait inside the work is bounded, so this one is too. An exception that
  // ended the work (memory that could not be had) is thrown here, on the
  // caller's thread: nothing unwinds out of the worker's own.
  void Join();

  // Join, while the calling thread's windows go on painting: their paint
  // and sent messages are handled, at least every 100 ms, so that Windows
  // never shows them as not responding. Input and posted messages stay
  // queued until the caller takes messages again: no click starts a
  // command inside the one that waits.
  void JoinPainting();

 private:
  // Join without the work's exception.
  void Wait();
  // The work as the thread runs it: what it throws is kept for Join.
  void RunKeepingError(const std::function<void()>& work);

  void* m_thread = nullptr;  // the thread's handle (Windows); unused on the simulated machine
  std::function<void()> m_work;
  std::exception_ptr m_error;
};

// Runs work(0) to work(count - 1), each once, side by side on up to four
// threads where the machine has the processors (the caller's thread among
// them, each with COM), and returns when all have ended. Once one returns
// false no further one is started. Where no thread can be started, the
// caller runs them all. The simulated machine runs them in order on the
// caller. Every wait inside the work must be bounded, as for CWorker.
void RunEach(size_t count, const std::function<bool(size_t)>& work);

}  // namespace fw
