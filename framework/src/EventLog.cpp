// The decisions of fw/EventLog.h that do not need Windows.
#include <fw/EventLog.h>

namespace fw {

// Information and values outside the enumeration both end at the last return.
WORD EventTypeOf(EventLevel level) {
  switch (level) {
    case EventLevel::Error: return EVENTLOG_ERROR_TYPE;
    case EventLevel::Warning: return EVENTLOG_WARNING_TYPE;
    case EventLevel::Information: break;
  }
  return EVENTLOG_INFORMATION_TYPE;
}

// The write's own answer counts only once the wait saw it finish; a failed wait also reads as
// WAIT_TIMEOUT.
DWORD EventWriteAnswer(DWORD waited, DWORD writeAnswer) {
  return waited == WAIT_OBJECT_0 ? writeAnswer : static_cast<DWORD>(WAIT_TIMEOUT);
}

// Takes ownership of the heap-held share, keeping the record alive until the write ends.
void RunHandedOverWrite(std::shared_ptr<HandedOverWrite>* threadShare) {
  const std::unique_ptr<std::shared_ptr<HandedOverWrite>> share(threadShare);
  (*share)->answer = (*share)->write();
}

}  // namespace fw
