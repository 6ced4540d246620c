// Stands in for another program that holds a file open for reading, as a
// virus scanner or a viewer does: it opens the file with the share modes
// given, says so by making "<release>.held", and lets go once <release>
// exists (after two minutes at the latest).
// usage: holder.exe <share> <file> <release>
//   share: any of r (FILE_SHARE_READ), w (FILE_SHARE_WRITE), d (FILE_SHARE_DELETE), or - for none
// Exit code: 0 after letting go, 2 when the file could not be opened.
#include <windows.h>

#include <string>

int main(int argc, char** argv) {
  if (argc != 4) return 1;
  DWORD share = 0;
  for (const char* c = argv[1]; *c != '\0'; ++c) {
    if (*c == 'r') share |= FILE_SHARE_READ;
    if (*c == 'w') share |= FILE_SHARE_WRITE;
    if (*c == 'd') share |= FILE_SHARE_DELETE;
  }
  HANDLE file = CreateFileA(argv[2], GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 2;
  const std::string held = std::string(argv[3]) + ".held";
  HANDLE signal = CreateFileA(held.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (signal != INVALID_HANDLE_VALUE) CloseHandle(signal);
  for (int waited = 0; waited < 120000 && GetFileAttributesA(argv[3]) == INVALID_FILE_ATTRIBUTES; waited += 50) Sleep(50);
  CloseHandle(file);
  return 0;
}
