// The fixed places of the logon background below the system root. A 32-bit
// program on 64-bit Windows reaches the native system folder only through
// the SysNative alias, so each path has a 64-bit and a 32-bit form.
#pragma once

#include <fw/WinApi.h>

enum class SystemPath {
  InfoFolder,
  BackgroundsFolder,
  BackgroundsFolderWithSeparator,
  ActiveImage,
  FirstImageCopy,
  PlaceholderInBackgrounds,
  RestartProgram,  // shutdown.exe of the native system folder
};

// The literal of the path for that system kind.
LPCSTR SystemPathFor(bool bIs32BitWindows, SystemPath path);
