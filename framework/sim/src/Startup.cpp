// What a program does first on the simulated machine: its DLL search order
// (kernel32's loader calls) and the registration of the control classes.
// The loader loads nothing; its calls are events.
#include "State.h"

#include <fw/Face.h>

#include <cstdio>
#include <cstring>
#include <string>

using namespace sim;
using namespace sim::detail;

namespace {

// Windows' spelling of the system folder, which a 32-bit program under WOW64
// gets as well (its file calls are redirected to SysWOW64).
constexpr const char* kSystemDirectory = "C:\\Windows\\system32";

int g_loadedDll;  // its address is the handle of every DLL loaded

std::string Hex(DWORD value) {
  char text[16];
  std::snprintf(text, sizeof(text), "0x%X", static_cast<unsigned>(value));
  return text;
}

// A DLL-search call counts only while the program has done nothing else:
// any DLL loaded before it was looked for in the program's own folder.
void NoteDllSearchCall(const std::string& event) {
  State& s = Sim();
  const RunStart& start = s.runStart;
  if (s.events.size() - start.events != start.dllSearchCalls || s.pathsUsed.size() != start.pathsUsed ||
      s.registryCalls.size() != start.registryCalls || s.windows.size() != start.windows) {
    s.failures.push_back(event + " came after the program had begun its work");
  }
  s.runStart.dllSearchCalls++;
  NoteEvent(event);
}

}  // namespace

namespace sim::detail {

BOOL SetDefaultDllDirectories(DWORD directoryFlags) {
  NoteDllSearchCall("SetDefaultDllDirectories " + Hex(directoryFlags));
  return TRUE;
}

void BeginRun() {
  State& s = Sim();
  s.runStart = RunStart{s.events.size(), s.pathsUsed.size(), s.registryCalls.size(), s.windows.size(), 0};
}

}  // namespace sim::detail

BOOL SetDllDirectoryA(LPCSTR lpPathName) {
  NoteDllSearchCall(std::string("SetDllDirectoryA ") + (lpPathName ? "\"" + std::string(lpPathName) + "\"" : "null"));
  return TRUE;
}

UINT GetSystemDirectoryA(LPSTR lpBuffer, UINT uSize) {
  NoteDllSearchCall("GetSystemDirectoryA");
  const size_t length = std::strlen(kSystemDirectory);
  if (uSize <= length) return static_cast<UINT>(length + 1);
  std::memcpy(lpBuffer, kSystemDirectory, length + 1);
  return static_cast<UINT>(length);
}

HMODULE LoadLibraryExA(LPCSTR lpLibFileName, HANDLE, DWORD dwFlags) {
  NoteDllSearchCall("LoadLibraryExA " + std::string(lpLibFileName) + " " + Hex(dwFlags));
  return reinterpret_cast<HMODULE>(&g_loadedDll);
}

namespace sim {

void Machine::RemoveSetDefaultDllDirectories() { Sim().hasSetDefaultDllDirectories = false; }

}  // namespace sim

namespace fw::face {

void RegisterControlClasses() { NoteEvent("register control classes"); }

}  // namespace fw::face
