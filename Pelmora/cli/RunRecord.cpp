#include "RunRecord.h"

#include "ExitCodes.h"
#include "RecordField.h"
#include "storage/DataFolderTrust.h"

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

// A record that is a link, or a name with further hard links, is not read:
// it is replaced by a record of its own.
std::deque<std::string> ReadLines() {
  std::deque<std::string> lines;
  std::string text;
  if (!fw::ReadOwnTextFile(kRunRecordFile, kRecordReadLimit, text)) return lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

}  // namespace

void AppendRunRecord(const CString& command, const CString& file, int exitCode, const CString& detail) {
  if (CheckedDataFolder() != DataFolderState::Trusted) return;
  SYSTEMTIME now;
  ::GetLocalTime(&now);
  CString line;
  line.Format("%04u-%02u-%02u %02u:%02u:%02u\t%s\t%s\t%d %s", now.wYear, now.wMonth, now.wDay, now.wHour,
              now.wMinute, now.wSecond, static_cast<LPCSTR>(RecordField(command)),
              file.IsEmpty() ? "-" : static_cast<LPCSTR>(RecordField(file)), exitCode, ExitCodeMeaning(exitCode));
  if (!detail.IsEmpty()) line += CString(": ") + RecordField(detail);

  std::deque<std::string> lines = ReadLines();
  size_t size = line.Str().size() + 1;
  for (const std::string& kept : lines) size += kept.size() + 1;
  if (size > kRecordLimit) {
    while (!lines.empty() && size > kRecordLimit / 2) {
      size -= lines.front().size() + 1;
      lines.pop_front();
    }
  }
  lines.push_back(line.Str());

  std::string text;
  for (const std::string& kept : lines) text += kept + '\n';
  // Replaced, never written through: a link at the name goes, its target stays.
  fw::ReplaceTextFileContent(kRunRecordFile, text);
}
