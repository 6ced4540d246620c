// Which kind of Windows the program runs on.
#pragma once

// True on 32-bit Windows (the program is not a WOW64 process, or kernel32
// has no IsWow64Process); false on 64-bit Windows.
bool DetectSystemKind();
