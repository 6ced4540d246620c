#include <fw/Worker.h>

#include <objbase.h>
#include <process.h>
#include <windows.h>

namespace fw {

namespace {

unsigned __stdcall RunWork(void* parameter) {
  // COM for the imaging component's calls, apartment-threaded as the shell's
  // file operations want it.
  const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  (*static_cast<std::function<void()>*>(parameter))();
  if (SUCCEEDED(com)) ::CoUninitialize();
  return 0;
}

}  // namespace

void CWorker::Start(std::function<void()> work) {
  Join();
  m_work = std::move(work);
  // _beginthreadex, not CreateThread: the work uses the C runtime.
  const uintptr_t thread = ::_beginthreadex(nullptr, 0, &RunWork, &m_work, 0, nullptr);
  if (thread == 0) {
    m_work();
    m_work = nullptr;
    return;
  }
  m_thread = reinterpret_cast<void*>(thread);
}

void CWorker::Join() {
  if (m_thread == nullptr) return;
  ::WaitForSingleObject(static_cast<HANDLE>(m_thread), INFINITE);
  ::CloseHandle(static_cast<HANDLE>(m_thread));
  m_thread = nullptr;
  m_work = nullptr;
}

}  // namespace fw
