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

  // The record's lines without their time stamps ("<date> <time>\t").
  std::vector<std::string> RecordLines() const {
    std::vector<std::string> lines;
    if (!machine.Exists(kRecord)) return lines;
    const std::string text = machine.Read(kRecord);
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
      const std::string line = text.substr(start, end - start);
      lines.push_back(line.size() > 20 ? line.substr(20) : line);
    }
    return lines;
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
