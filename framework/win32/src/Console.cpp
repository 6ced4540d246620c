#include <fw/Console.h>

namespace fw {

bool HasVisibleDesktop() {
  // Session 0 holds services and what runs before anyone logs on; Windows 7
  // shows none of its windows to a user.
  DWORD session = 0;
  if (::ProcessIdToSessionId(::GetCurrentProcessId(), &session) && session == 0) return false;
  USEROBJECTFLAGS flags{};
  DWORD needed = 0;
  HWINSTA station = ::GetProcessWindowStation();
  if (station == nullptr || !::GetUserObjectInformationA(station, UOI_FLAGS, &flags, sizeof(flags), &needed)) {
    return false;
  }
  return (flags.dwFlags & WSF_VISIBLE) != 0;
}

namespace {

bool WriteAll(HANDLE handle, const std::string& text) {
  DWORD written = 0;
  return ::WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
         written == text.size();
}

}  // namespace

bool WriteStandardOutput(const std::string& text) {
  // A program of the windows subsystem gets no console of its own; "> file"
  // or a pipe reaches it as its standard-output handle.
  const HANDLE given = ::GetStdHandle(STD_OUTPUT_HANDLE);
  if (given != nullptr && given != INVALID_HANDLE_VALUE) {
    const DWORD type = ::GetFileType(given);
    // A console handle handed down without its console fails here, and the
    // parent's console is tried.
    if ((type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE || type == FILE_TYPE_CHAR) && WriteAll(given, text)) {
      return true;
    }
  }
  if (!::AttachConsole(ATTACH_PARENT_PROCESS)) return false;
  bool done = false;
  const HANDLE console = ::CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr);
  if (console != INVALID_HANDLE_VALUE) {
    done = WriteAll(console, text);
    ::CloseHandle(console);
  }
  ::FreeConsole();
  return done;
}

}  // namespace fw
