/*
 * Gathers what a process can say about its own run: local time, version, account, command line and
 * the wording of system errors. The functions keep no state between calls and can be called in any
 * order. The three that ask about the account share one step, which copies the token's user into a
 * buffer, and then turn the SID inside it into text, a comparison or a name. Where a text cannot
 * be had, the string comes back empty and no error is reported.
 */
#include <fw/RunFacts.h>

#include <sddl.h>
#include <fw/CodePage.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace fw {

namespace {

// Joins the two halves of the FILETIME into one count of 100-nanosecond units, so that two times
// can be subtracted.
ULONGLONG Ticks(const SYSTEMTIME& time) {
  FILETIME file{};
  ::SystemTimeToFileTime(&time, &file);
  return (static_cast<ULONGLONG>(file.dwHighDateTime) << 32) | file.dwLowDateTime;
}

}  // namespace

std::string LocalTimeWithOffset() {
  // One reading of the clock, turned into local time by the rules for that
  // moment, so that the time and its offset always belong together.
  SYSTEMTIME utc{}, local{};
  ::GetSystemTime(&utc);
  utc.wMilliseconds = 0;
  // If the conversion fails, the UTC reading stands in for local time and the offset comes out as
  // +00:00, which is still a true pair.
  if (!::SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local)) local = utc;
  // One minute is 600,000,000 units of 100 ns. Local time two hours ahead differs by
  // 72,000,000,000, which gives 120 and prints as +02:00.
  const long long minutes = (static_cast<long long>(Ticks(local)) - static_cast<long long>(Ticks(utc))) / 600000000LL;
  // The sign is printed on its own, because dividing -210 directly would give -3 and -30 instead
  // of -03:30, and -30 would lose its sign in the hours.
  const long long magnitude = minutes < 0 ? -minutes : minutes;
  char text[40];
  std::snprintf(text, sizeof(text), "%04u-%02u-%02uT%02u:%02u:%02u%c%02lld:%02lld", local.wYear, local.wMonth, local.wDay,
                local.wHour, local.wMinute, local.wSecond, minutes < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
  return text;
}

std::string ProgramVersion() {
  // Read from the program's own resource: no version.dll, which would be
  // looked for beside the program first.
  HRSRC found = ::FindResourceA(nullptr, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(16));
  HGLOBAL loaded = found != nullptr ? ::LoadResource(nullptr, found) : nullptr;
  const auto* bytes = static_cast<const unsigned char*>(loaded != nullptr ? ::LockResource(loaded) : nullptr);
  const DWORD size = found != nullptr ? ::SizeofResource(nullptr, found) : 0;
  if (bytes == nullptr) return std::string();
  // VS_FIXEDFILEINFO starts with its signature, DWORD-aligned.
  for (DWORD at = 0; at + 16 <= size; at += 4) {
    DWORD fixed[4];
    std::memcpy(fixed, bytes + at, sizeof(fixed));
    if (fixed[0] != 0xFEEF04BD) continue;
    char text[48];
    // The third and fourth DWORDs hold the file version, two numbers in each: 0x00010002 and
    // 0x00030004 print as 1.2.3.4.
    std::snprintf(text, sizeof(text), "%lu.%lu.%lu.%lu", static_cast<unsigned long>(HIWORD(fixed[2])),
                  static_cast<unsigned long>(LOWORD(fixed[2])), static_cast<unsigned long>(HIWORD(fixed[3])),
                  static_cast<unsigned long>(LOWORD(fixed[3])));
    return text;
  }
  return std::string();
}

namespace {

// The process token's user (a TOKEN_USER); empty when it cannot be read.
std::vector<unsigned char> TokenUserBytes() {
  HANDLE token = nullptr;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
  DWORD needed = 0;
  ::GetTokenInformation(token, TokenUser, nullptr, 0, &needed);
  std::vector<unsigned char> buffer(needed);
  // The call before this one only asks for the length; zero means that even this failed.
  if (needed == 0 || !::GetTokenInformation(token, TokenUser, buffer.data(), needed, &needed)) buffer.clear();
  ::CloseHandle(token);
  return buffer;
}

}  // namespace

std::string RunningUserSid() {
  const std::vector<unsigned char> buffer = TokenUserBytes();
  LPSTR text = nullptr;
  // The SID pointer leads into the buffer itself, so the buffer must outlive its use.
  if (buffer.empty() || !::ConvertSidToStringSidA(reinterpret_cast<const TOKEN_USER*>(buffer.data())->User.Sid, &text)) {
    return std::string();
  }
  std::string sid = text;
  ::LocalFree(text);
  return sid;
}

bool RunsAsLocalSystem() {
  const std::vector<unsigned char> buffer = TokenUserBytes();
  return !buffer.empty() && ::IsWellKnownSid(reinterpret_cast<const TOKEN_USER*>(buffer.data())->User.Sid, WinLocalSystemSid);
}

std::string AccountName() {
  const std::vector<unsigned char> buffer = TokenUserBytes();
  std::string account;
  if (!buffer.empty()) {
    const auto* user = reinterpret_cast<const TOKEN_USER*>(buffer.data());
    char name[256], domain[256];
    DWORD nameSize = sizeof(name), domainSize = sizeof(domain);
    SID_NAME_USE use;
    if (::LookupAccountSidA(nullptr, user->User.Sid, name, &nameSize, domain, &domainSize, &use)) {
      account = domain[0] != '\0' ? std::string(domain) + "\\" + name : std::string(name);
    }
  }
  return account;
}

std::string ArgumentsAsGiven() {
  const char* line = ::GetCommandLineA();
  if (line == nullptr) return std::string();
  // The program's path ends as the C runtime ends it: at its closing quote,
  // or at the first blank when it is not quoted.
  if (*line == '"') {
    ++line;
    while (*line != '\0' && *line != '"') ++line;
    if (*line == '"') ++line;
  } else {
    while (*line != '\0' && *line != ' ' && *line != '\t') ++line;
  }
  while (*line == ' ' || *line == '\t') ++line;
  // The rest is returned untouched, quotes included: "C:\a b\x.exe" /q "1 2" gives /q "1 2".
  return line;
}

bool CommandLineFitsCodePage() {
  const wchar_t* line = ::GetCommandLineW();
  return line == nullptr || ExactAnsi(line).has_value();
}

std::string SystemErrorText(DWORD error) {
  char text[512];
  const DWORD length =
      ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_MAX_WIDTH_MASK,
                       nullptr, error, 0, text, sizeof(text), nullptr);
  // On failure the length is zero, so the unfilled buffer is never read.
  std::string message(text, length);
  while (!message.empty() && (message.back() == ' ' || message.back() == '\r' || message.back() == '\n')) {
    message.pop_back();
  }
  return message;
}

}  // namespace fw
