// Where an elevated program looks for the DLLs it loads by name. Windows 7
// looks in the program's own folder first, and a program started from
// Downloads shares that folder with whatever else was downloaded.
#pragma once

namespace fw {

// Lets DLLs loaded by name come from the system folder only:
// SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32), looked up at run
// time (Windows 7 has it with update KB2533623 only). Without it, the way
// hardened installers go: the current folder leaves the search
// (SetDllDirectoryA("")), and the system DLLs that are no KnownDLLs and that
// Windows loads by name later on the programs' ways are loaded now by full
// path from the system folder, so that a later load by name finds them
// loaded. AfxWinMain calls it before anything else.
void SetSafeDllSearchOrder();

}  // namespace fw
