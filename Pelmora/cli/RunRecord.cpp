#include "RunRecord.h"

#include "ExitCodes.h"
#include "RecordField.h"
#include "storage/DataFolderTrust.h"
#include "storage/FileIdentity.h"

#include <fw/RunFacts.h>
#include <fw/Security.h>
#include <fw/WinApi.h>

#include <deque>
#include <string>

namespace {

// Whole lines are kept, newest last: at most this much, and when a new line
// would pass it, only what fits into half of it.
constexpr size_t kRecordLimit = 64 * 1024;
// A record made larger by hand is read only this far.
constexpr size_t kRecordReadLimit = 4 * kRecordLimit;

// A column as written: escaped, and "-" for nothing.
std::string Column(const CString& text) { return text.IsEmpty() ? std::string("-") : RecordField(text).Str(); }

// The lines below the header. A record that is a link, or a name with
// further hard links, is not read: it is replaced by a record of its own.
std::deque<std::string> ReadLines() {
  std::deque<std::string> lines;
  std::string text;
  if (!fw::ReadOwnTextFile(kRunRecordFile, kRecordReadLimit, text)) return lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  if (!lines.empty() && lines.front() == kRunRecordHeader) lines.pop_front();
  return lines;
}

}  // namespace

std::vector<std::string> RunColumns(const CString& commandLine, const CString& file, int exitCode,
                                    const CString& detail) {
  return {Column(fw::ProgramVersion()),
          Column(fw::AccountName()),
          Column(commandLine),
          Column(file.IsEmpty() ? CString() : FullPathOf(file)),
          std::to_string(exitCode),
          Column(ExitCodeMeaning(exitCode)),
          Column(detail)};
}

bool AppendRunRecord(const std::vector<std::string>& columns) {
  if (CheckedDataFolder() != DataFolderState::Trusted) return true;
  std::string line = Column(fw::LocalTimeWithOffset());
  for (const std::string& column : columns) line += "\t" + column;

  std::deque<std::string> lines = ReadLines();
  const std::string header = kRunRecordHeader;
  size_t size = header.size() + 1 + line.size() + 1;
  for (const std::string& kept : lines) size += kept.size() + 1;
  if (size > kRecordLimit) {
    while (!lines.empty() && size > kRecordLimit / 2) {
      size -= lines.front().size() + 1;
      lines.pop_front();
    }
  }
  lines.push_back(line);

  std::string text = header + '\n';
  for (const std::string& kept : lines) text += kept + '\n';
  // Replaced, never written through: a link at the name goes, its target stays.
  return fw::ReplaceTextFileContent(kRunRecordFile, text);
}
