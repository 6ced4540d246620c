// What every start does before a command can run: the logon-background
// folders made where missing, and the state file written anew.
#pragma once

#include "SystemPaths.h"

#include <optional>

// Tests whether the first-image copy exists (into savedImageFound), creates
// the info and backgrounds folders where missing and waits for them, then
// writes the state file from that test. Returns the folder that did not
// appear (the state file is not written then), or nothing when all is ready;
// stateFileWritten (when given) is false when the state file could not be
// written in a trusted data folder.
std::optional<SystemPath> PrepareLogonFolders(bool is32BitWindows, bool& savedImageFound,
                                              bool* stateFileWritten = nullptr);
