#include "RunRecord.h"

#include "ExitCodes.h"
#include "RecordField.h"

#include <fw/TextFile.h>
#include <fw/WinApi.h>

#include <deque>
#include <string>

namespace {

// Whole lines are kept, newest last: at most this much, and when a new line
// would pass it, only what fits into half of it.
constexpr size_t kRecordLimit = 64 * 1024;

std::deque<std::string> ReadLines() {
  std::deque<std::string> lines;
  std::unique_ptr<std::istream> input = fw::OpenTextInput(kRunRecordFile);
  std::string line;
  while (std::getline(*input, line)) lines.push_back(line);
  return lines;
}

}  // namespace

void AppendRunRecord(const CString& command, const CString& file, int exitCode, const CString& detail) {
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

  std::unique_ptr<std::ostream> output = fw::OpenTextOutput(kRunRecordFile);
  for (const std::string& kept : lines) *output << kept << '\n';
}
