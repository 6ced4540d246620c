#include <fw/EventLog.h>

#include <sddl.h>

#include <memory>

namespace fw {

namespace {

// The event log service answers at once; a hung one must not hold a
// start-up script or a deployment for long.
constexpr DWORD kEventWriteWaitMs = 5000;

// The program's own texts and the record's columns are Windows-1252.
std::wstring Wide(const std::string& text) {
  if (text.empty()) return std::wstring();
  const int length = ::MultiByteToWideChar(1252, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  ::MultiByteToWideChar(1252, 0, text.data(), static_cast<int>(text.size()), &wide[0], length);
  return wide;
}

// The SID's bytes; empty when the text is none.
std::vector<BYTE> SidBytes(const std::string& text) {
  PSID sid = nullptr;
  if (text.empty() || !::ConvertStringSidToSidA(text.c_str(), &sid)) return {};
  const BYTE* bytes = static_cast<const BYTE*>(sid);
  std::vector<BYTE> copy(bytes, bytes + ::GetLengthSid(sid));
  ::LocalFree(sid);
  return copy;
}

// What the writing thread needs, owned by the write itself (HandedOverWrite).
struct EventWrite {
  std::wstring source;
  WORD type;
  DWORD id;
  std::vector<std::wstring> strings;
  std::vector<BYTE> userSid;
};

DWORD WriteEvent(EventWrite& write) {
  HANDLE log = ::RegisterEventSourceW(nullptr, write.source.c_str());
  if (log == nullptr) return ::GetLastError();
  std::vector<LPCWSTR> strings;
  for (const std::wstring& text : write.strings) strings.push_back(text.c_str());
  DWORD error = 0;
  if (!::ReportEventW(log, write.type, 0, write.id, write.userSid.empty() ? nullptr : write.userSid.data(),
                      static_cast<WORD>(strings.size()), 0, strings.empty() ? nullptr : strings.data(), nullptr)) {
    error = ::GetLastError();
  }
  ::DeregisterEventSource(log);
  return error;
}

DWORD WINAPI WriteEventThread(LPVOID parameter) {
  RunHandedOverWrite(static_cast<std::shared_ptr<HandedOverWrite>*>(parameter));
  return 0;
}

}  // namespace

DWORD ReportApplicationEvent(const char* source, EventLevel level, DWORD eventId,
                             const std::vector<std::string>& strings, const std::string& userSid) {
  auto event = std::make_shared<EventWrite>();
  event->source = Wide(source);
  event->type = EventTypeOf(level);
  event->id = eventId;
  for (const std::string& text : strings) event->strings.push_back(Wide(text));
  event->userSid = SidBytes(userSid);
  auto write = std::make_shared<HandedOverWrite>();
  write->write = [event] { return WriteEvent(*event); };
  auto* forThread = new std::shared_ptr<HandedOverWrite>(write);
  HANDLE thread = ::CreateThread(nullptr, 0, WriteEventThread, forThread, 0, nullptr);
  if (thread == nullptr) {
    delete forThread;
    return WriteEvent(*event);
  }
  const DWORD waited = ::WaitForSingleObject(thread, kEventWriteWaitMs);
  ::CloseHandle(thread);
  // The answer is the thread's only once it has ended.
  return EventWriteAnswer(waited, waited == WAIT_OBJECT_0 ? write->answer : 0);
}

}  // namespace fw
