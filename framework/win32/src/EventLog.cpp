#include <fw/EventLog.h>

#include <memory>

namespace fw {

namespace {

// The event log service answers at once; a hung one must not hold a
// start-up script or a deployment for long.
constexpr DWORD kEventWriteWaitMs = 5000;

WORD TypeOf(EventLevel level) {
  switch (level) {
    case EventLevel::Error: return EVENTLOG_ERROR_TYPE;
    case EventLevel::Warning: return EVENTLOG_WARNING_TYPE;
    case EventLevel::Information: break;
  }
  return EVENTLOG_INFORMATION_TYPE;
}

// The program's own texts and the record's columns are Windows-1252.
std::wstring Wide(const std::string& text) {
  if (text.empty()) return std::wstring();
  const int length = ::MultiByteToWideChar(1252, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  ::MultiByteToWideChar(1252, 0, text.data(), static_cast<int>(text.size()), &wide[0], length);
  return wide;
}

// What the writing thread needs; it owns this, so that a thread still
// waiting for the log when the program moves on reads nothing freed.
struct EventWrite {
  std::wstring source;
  WORD type;
  DWORD id;
  std::vector<std::wstring> strings;
  DWORD error = 0;
};

DWORD WriteEvent(EventWrite& write) {
  HANDLE log = ::RegisterEventSourceW(nullptr, write.source.c_str());
  if (log == nullptr) return ::GetLastError();
  std::vector<LPCWSTR> strings;
  for (const std::wstring& text : write.strings) strings.push_back(text.c_str());
  DWORD error = 0;
  if (!::ReportEventW(log, write.type, 0, write.id, nullptr, static_cast<WORD>(strings.size()), 0,
                      strings.empty() ? nullptr : strings.data(), nullptr)) {
    error = ::GetLastError();
  }
  ::DeregisterEventSource(log);
  return error;
}

DWORD WINAPI WriteEventThread(LPVOID parameter) {
  std::shared_ptr<EventWrite>* held = static_cast<std::shared_ptr<EventWrite>*>(parameter);
  (*held)->error = WriteEvent(**held);
  delete held;
  return 0;
}

}  // namespace

DWORD ReportApplicationEvent(const char* source, EventLevel level, DWORD eventId,
                             const std::vector<std::string>& strings) {
  auto write = std::make_shared<EventWrite>();
  write->source = Wide(source);
  write->type = TypeOf(level);
  write->id = eventId;
  for (const std::string& text : strings) write->strings.push_back(Wide(text));
  auto* forThread = new std::shared_ptr<EventWrite>(write);
  HANDLE thread = ::CreateThread(nullptr, 0, WriteEventThread, forThread, 0, nullptr);
  if (thread == nullptr) {
    delete forThread;
    return WriteEvent(*write);
  }
  const DWORD waited = ::WaitForSingleObject(thread, kEventWriteWaitMs);
  ::CloseHandle(thread);
  return waited == WAIT_OBJECT_0 ? write->error : WAIT_TIMEOUT;
}

}  // namespace fw
