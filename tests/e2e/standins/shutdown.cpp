// Stands in for Windows' shutdown.exe in a test prefix: restarts nothing. It
// appends the arguments it was given, as one line, to "shutdown.args" beside
// itself, and ends with exit code 0. One line per start, so a test also sees
// how often it ran, and from which folder.
#include <windows.h>

#include <cstring>

namespace {

// The command line after the program's own name, as the starter passed it.
const char* ArgumentsOf(const char* commandLine) {
  const char* p = commandLine;
  if (*p == '"') {
    for (++p; *p && *p != '"'; ++p) {
    }
    if (*p) ++p;
  } else {
    while (*p && *p != ' ' && *p != '\t') ++p;
  }
  while (*p == ' ' || *p == '\t') ++p;
  return p;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  char record[MAX_PATH + 8];
  const DWORD length = GetModuleFileNameA(nullptr, record, MAX_PATH);
  char* dot = std::strrchr(record, '.');
  if (length == 0 || length >= MAX_PATH || dot == nullptr) return 1;
  std::strcpy(dot, ".args");

  HANDLE file = CreateFileA(record, FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  const char* arguments = ArgumentsOf(GetCommandLineA());
  DWORD written = 0;
  const bool ok = WriteFile(file, arguments, static_cast<DWORD>(std::strlen(arguments)), &written, nullptr) &&
                  WriteFile(file, "\n", 1, &written, nullptr);
  CloseHandle(file);
  return ok ? 0 : 1;
}
