// Pelmora started with arguments on a simulated Windows 7 of either kind,
// installed as by its package: one command, its exit code, the record line.
#pragma once

#include "../commands/CommandTest.h"

#include <initializer_list>
#include <tuple>
#include <string>
#include <vector>

namespace cli {

constexpr const char* kRecord = "C:\\ProgramData\\Bild Windows-Dovuzovaz ZORVAN\\Pelmora.log";
constexpr const char* kRecordHeader = "Zeit\tVersion\tKonto\tBefehlszeile\tDatei\tR\374ckgabewert\tBedeutung\tDetail";
constexpr const char* kResultCaption = "Pelmora...";
constexpr const char* kCommandLineCaption = "Befehlszeile...";
constexpr UINT kInformation = 0x40;
constexpr UINT kExclamation = 0x30;
constexpr UINT kError = 0x10;

class CommandLineFixture : public commands::CommandFixture {
 protected:
  bool BoxesBelongToMainDialog() const override { return false; }

  // Runs the program with these arguments; returns its exit code.
  int RunWith(std::initializer_list<std::string> arguments) {
    machine.SetCommandLine(arguments);
    return sim::RunProgram();
  }

  // Neither a dialog nor a message box appeared, and no restart was started.
  void ExpectNoWindowAndNoRestart() const {
    for (const std::string& event : machine.Events()) {
      EXPECT_TRUE(event.rfind("show ", 0) != 0 && event.rfind("box ", 0) != 0) << event;
    }
    EXPECT_TRUE(machine.MessageBoxes().empty());
    for (const sim::ProgramStart& start : machine.ProgramStarts()) {
      EXPECT_EQ(start.file.find("shutdown"), std::string::npos) << start.file;
    }
  }

  // The record's lines below its header without the columns that change
  // from run to run or machine to machine (time, version, account): "<command
  // line>\t<file>\t<code>\t<meaning>\t<detail>".
  std::vector<std::string> RecordLines() const {
    std::vector<std::string> lines;
    if (!machine.Exists(kRecord)) return lines;
    const std::string text = machine.Read(kRecord);
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
      std::string line = text.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line == kRecordHeader) continue;
      size_t cut = 0;
      for (int column = 0; column < 3 && cut != std::string::npos; ++column) cut = line.find('\t', cut + (column > 0));
      lines.push_back(cut == std::string::npos ? line : line.substr(cut + 1));
    }
    return lines;
  }

  // The result columns of a record line from RecordLines as one text:
  // "<code> <meaning>", and ": <detail>" when there is one.
  static std::string ResultOf(const std::string& recordLine) {
    std::vector<std::string> columns;
    size_t start = 0;
    for (size_t tab; (tab = recordLine.find('\t', start)) != std::string::npos; start = tab + 1) {
      columns.push_back(recordLine.substr(start, tab - start));
    }
    columns.push_back(recordLine.substr(start));
    if (columns.size() < 3) return recordLine;
    const size_t n = columns.size();
    std::string result = columns[n - 3] + " " + columns[n - 2];
    if (columns[n - 1] != "-") result += ": " + columns[n - 1];
    return result;
  }
};

class CommandLineTest : public CommandLineFixture, public ::testing::WithParamInterface<sim::Platform> {
 protected:
  sim::Platform Kind() const override { return GetParam(); }
};

// A table run on both kinds: each test gets a kind and a row.
template <class Row>
class KindAndRowTest : public CommandLineFixture, public ::testing::WithParamInterface<std::tuple<sim::Platform, Row>> {
 protected:
  sim::Platform Kind() const override { return std::get<0>(this->GetParam()); }
};

}  // namespace cli
