#include <fw/BoundedCall.h>

#include <memory>

namespace fw {

namespace {

// After the cancellation: long enough for a cancelled wait to come back on a
// busy machine.
constexpr DWORD kAfterCancelMs = 2000;

struct PendingCall {
  std::function<bool()> call;
  bool result = false;
};

// Set once a call never came back: nothing later can trust what it sees.
volatile LONG g_unsettled = 0;

DWORD WINAPI RunCall(void* parameter) {
  // The thread owns its share: the caller may have stopped waiting for it.
  std::unique_ptr<std::shared_ptr<PendingCall>> pending(static_cast<std::shared_ptr<PendingCall>*>(parameter));
  (*pending)->result = (*pending)->call();
  return 0;
}

}  // namespace

bool CallWithinBound(std::function<bool()> call, DWORD boundMs, bool* timedOut) {
  if (timedOut != nullptr) *timedOut = false;
  if (g_unsettled != 0) {
    if (timedOut != nullptr) *timedOut = true;
    return false;
  }
  auto pending = std::make_shared<PendingCall>();
  pending->call = std::move(call);
  auto* share = new std::shared_ptr<PendingCall>(pending);
  HANDLE thread = ::CreateThread(nullptr, 0, RunCall, share, 0, nullptr);
  if (thread == nullptr) {
    delete share;
    return pending->call();
  }
  DWORD waited = ::WaitForSingleObject(thread, boundMs);
  if (waited != WAIT_OBJECT_0) {
    // An open, rename or delete waiting for an oplock break is cancellable:
    // it then fails with ERROR_OPERATION_ABORTED, or it completed first.
    ::CancelSynchronousIo(thread);
    waited = ::WaitForSingleObject(thread, kAfterCancelMs);
    if (waited != WAIT_OBJECT_0) {
      ::InterlockedExchange(&g_unsettled, 1);
      ::CloseHandle(thread);
      if (timedOut != nullptr) *timedOut = true;
      return false;
    }
    if (timedOut != nullptr) *timedOut = !pending->result;
  }
  ::CloseHandle(thread);
  return pending->result;
}

}  // namespace fw
