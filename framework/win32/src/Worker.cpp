#include <fw/Worker.h>

#include <objbase.h>
#include <process.h>
#include <windows.h>

#include <atomic>
#include <vector>

namespace fw {

namespace {

unsigned __stdcall RunWork(void* parameter) {
  // COM for the imaging component's calls, apartment-threaded as the shell's
  // file operations want it.
  const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  // The work is wrapped (CWorker::Start): nothing unwinds out of this thread.
  (*static_cast<std::function<void()>*>(parameter))();
  if (SUCCEEDED(com)) ::CoUninitialize();
  return 0;
}

// What the threads of one RunEach share: the next piece to take, and
// whether one has failed.
struct Pieces {
  const std::function<bool(size_t)>* work;
  size_t count;
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};

  void TakeUntilDone() {
    for (size_t n = next++; n < count && !failed; n = next++) {
      // Nothing unwinds out of a thread: a piece that throws (memory that
      // cannot be had) has failed.
      bool done = false;
      try {
        done = (*work)(n);
      } catch (...) {
        done = false;
      }
      if (!done) failed = true;
    }
  }
};

unsigned __stdcall RunPieces(void* parameter) {
  const HRESULT com = ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  static_cast<Pieces*>(parameter)->TakeUntilDone();
  if (SUCCEEDED(com)) ::CoUninitialize();
  return 0;
}

// At most four, and no more than the machine has processors.
size_t ThreadsForEach() {
  constexpr size_t kMostThreads = 4;
  SYSTEM_INFO system{};
  ::GetSystemInfo(&system);
  const size_t processors = system.dwNumberOfProcessors < 1 ? 1 : system.dwNumberOfProcessors;
  return processors < kMostThreads ? processors : kMostThreads;
}

}  // namespace

void RunEach(size_t count, const std::function<bool(size_t)>& work) {
  size_t threads = ThreadsForEach();
  if (threads > count) threads = count;
  Pieces pieces;
  pieces.work = &work;
  pieces.count = count;
  std::vector<HANDLE> helpers;
  for (size_t i = 1; i < threads; ++i) {
    const uintptr_t thread = ::_beginthreadex(nullptr, 0, &RunPieces, &pieces, 0, nullptr);
    if (thread != 0) helpers.push_back(reinterpret_cast<HANDLE>(thread));
  }
  pieces.TakeUntilDone();
  for (HANDLE helper : helpers) {
    ::WaitForSingleObject(helper, INFINITE);
    ::CloseHandle(helper);
  }
}

void CWorker::Start(std::function<void()> work) {
  Wait();
  m_error = nullptr;
  m_work = [this, work = std::move(work)] { RunKeepingError(work); };
  // _beginthreadex, not CreateThread: the work uses the C runtime.
  const uintptr_t thread = ::_beginthreadex(nullptr, 0, &RunWork, &m_work, 0, nullptr);
  if (thread == 0) {
    m_work();
    m_work = nullptr;
    return;
  }
  m_thread = reinterpret_cast<void*>(thread);
}

void CWorker::JoinPainting() {
  if (m_thread == nullptr) return;
  HANDLE thread = static_cast<HANDLE>(m_thread);
  // Each look at the queue tells Windows that the thread answers; a look at
  // least every 100 ms, whatever arrives.
  constexpr DWORD kLookEveryMs = 100;
  // A window that never validates what it paints would keep one paint
  // message coming: a round handles a bounded number.
  constexpr int kMostPerRound = 64;
  for (;;) {
    const DWORD woke = ::MsgWaitForMultipleObjects(1, &thread, FALSE, kLookEveryMs, QS_PAINT | QS_SENDMESSAGE);
    // Ended, or no wait possible: Join waits plainly.
    if (woke != WAIT_TIMEOUT && woke != WAIT_OBJECT_0 + 1) break;
    MSG message;
    for (int n = 0;
         n < kMostPerRound && ::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE | PM_QS_PAINT | PM_QS_SENDMESSAGE);
         ++n) {
      ::DispatchMessageA(&message);
    }
  }
  Join();
}

void CWorker::Wait() {
  if (m_thread == nullptr) return;
  ::WaitForSingleObject(static_cast<HANDLE>(m_thread), INFINITE);
  ::CloseHandle(static_cast<HANDLE>(m_thread));
  m_thread = nullptr;
  m_work = nullptr;
}

}  // namespace fw
