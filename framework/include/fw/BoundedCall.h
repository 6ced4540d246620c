// A file call that another program could keep waiting without end: an open,
// rename or delete of a file others may read, on which they can hold an
// opportunistic lock they never acknowledge. Run so that the caller waits a
// bounded time and the one-command lock is never held for ever.
#pragma once

#include <fw/WinApi.h>

#include <functional>

namespace fw {

// What each bounded file call may take: far beyond any file system's own
// delay, short enough for a start-up script.
constexpr DWORD kFileCallBoundMs = 5000;

// Runs `call` on a thread of its own and waits at most boundMs for it. Past
// the bound the call is cancelled and awaited a little longer, and its own
// answer counts whenever it comes: a call that took effect after the bound
// is reported as done, so that the caller never believes a file unchanged
// that has changed. `timedOut` (when given) tells a call that waited past the
// bound and did not succeed. A call that does not come back even after its
// cancellation leaves this process unsettled: it counts as failed, and every
// later bounded call fails at once, unrun, since what the first one did is
// unknown. The call must own what it uses (capture by value): it may outlive
// the caller.
bool CallWithinBound(std::function<bool()> call, DWORD boundMs, bool* timedOut = nullptr);

}  // namespace fw
