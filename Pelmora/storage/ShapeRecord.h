// The record of Pelmora's own shape files: for each name it wrote into the
// backgrounds folder, the SHA-256 of what it wrote. A file of that name
// whose content differs is someone else's. Kept in the checked data folder,
// where only administrators may write.
#pragma once

#include <map>
#include <string>

// Name (as ShapeNames() spells it) -> 64 hex digits.
using ShapeRecord = std::map<std::string, std::string>;

// The record as written; empty when the data folder is not trusted, the
// file is missing, a link, or holds nothing readable. Unreadable lines are skipped.
ShapeRecord ReadShapeRecord();

// Replaces the record's content (a new file moved over the name). False
// when the data folder is not trusted or the write fails.
bool WriteShapeRecord(const ShapeRecord& record);

// Whether a record can be kept at all: the data folder is there and trusted.
bool CanKeepShapeRecord();
