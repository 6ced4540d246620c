// What both faces of CWorker share: the work's exception carried from its
// thread to the one that joins it.
#include <fw/Worker.h>

namespace fw {

void CWorker::RunKeepingError(const std::function<void()>& work) {
  try {
    work();
  } catch (...) {
    m_error = std::current_exception();
  }
}

void CWorker::Join() {
  Wait();
  if (!m_error) return;
  const std::exception_ptr error = m_error;
  m_error = nullptr;
  std::rethrow_exception(error);
}

}  // namespace fw
