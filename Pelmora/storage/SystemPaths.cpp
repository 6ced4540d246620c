/*
 * Looks a path up in one constant table, by enumerator and system kind; the result points to a
 * literal, so it stays valid and is not freed.
 */
#include "SystemPaths.h"

namespace {

struct PathForms {
  LPCSTR windows64;
  LPCSTR windows32;
};

// Rows stand in the order of the SystemPath enumerators, whose number is the index: ActiveImage is
// 3 and picks the backgroundDefault.jpg row. A new enumerator needs its row at the same position.
constexpr PathForms kPaths[] = {
    {"C:\\Windows\\SysNative\\oobe\\info", "C:\\Windows\\System32\\oobe\\info"},
    {"C:\\Windows\\SysNative\\oobe\\info\\backgrounds", "C:\\Windows\\System32\\oobe\\info\\backgrounds"},
    {"C:\\Windows\\SysNative\\oobe\\info\\backgrounds\\", "C:\\Windows\\System32\\oobe\\info\\backgrounds\\"},
    {"C:\\Windows\\SysNative\\oobe\\info\\backgrounds\\backgroundDefault.jpg",
     "C:\\Windows\\System32\\oobe\\info\\backgrounds\\backgroundDefault.jpg"},
    {"C:\\Windows\\SysNative\\oobe\\info\\backgrounds\\Defaultxxx.jpg",
     "C:\\Windows\\System32\\oobe\\info\\backgrounds\\Defaultxxx.jpg"},
    {"C:\\Windows\\SysNative\\oobe\\info\\backgrounds\\dummy.jpg",
     "C:\\Windows\\System32\\oobe\\info\\backgrounds\\dummy.jpg"},
    {"C:\\Windows\\SysNative\\shutdown.exe", "C:\\Windows\\System32\\shutdown.exe"},
};

}  // namespace

LPCSTR SystemPathFor(bool bIs32BitWindows, SystemPath path) {
  const PathForms& forms = kPaths[static_cast<int>(path)];
  return bIs32BitWindows ? forms.windows32 : forms.windows64;
}
