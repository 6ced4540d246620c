// Stands in for another program that holds a file open without sharing it
// for reading (an editor, a scanner): nobody else can open the file's
// content while it runs, though its name and attributes stay visible. Once
// the file is open it writes the ready mark; it lets go when the stop mark
// appears, or at the latest after the given seconds.
// usage: holder.exe <file> <ready mark> <stop mark> <seconds>
// exit code: 0 after holding, 1 bad use, 2 the file could not be opened.
#include <windows.h>

#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 5) return 1;
  HANDLE held = CreateFileA(argv[1], GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (held == INVALID_HANDLE_VALUE) return 2;
  HANDLE ready = CreateFileA(argv[2], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (ready != INVALID_HANDLE_VALUE) CloseHandle(ready);
  const DWORD boundMs = static_cast<DWORD>(std::strtoul(argv[4], nullptr, 10)) * 1000;
  const DWORD start = GetTickCount();
  while (GetFileAttributesA(argv[3]) == INVALID_FILE_ATTRIBUTES && GetTickCount() - start < boundMs) Sleep(100);
  CloseHandle(held);
  return 0;
}
