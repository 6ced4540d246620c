// The state file: one digit, written whole, read as a stream's integer
// extraction reads it, into a value that only a number changes.
#include "NativePaths.h"
#include "SimTest.h"
#include "storage/StateFile.h"

#include <cctype>
#include <string>

namespace {

// Runs WriteStateFile and ReadStateFile against the simulated machine's files. SetUp calls the
// base first and then lays the data folder, which the write tests need or take away again. The
// read table builds on the same fixture and lays one content per row.
class StateFileTest : public SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    machine.AddFolder(native::kDataFolder);
  }
};

TEST_F(StateFileTest, WritesExactlyOneDigitAndTruncates) {
  for (int value : {0, 1}) {
    // Laid afresh for each value: a write that did not truncate would leave "0234567890\n" for 0
    // and fail.
    machine.AddFile(native::kStateFile, "1234567890\n");
    WriteStateFile(value);
    EXPECT_EQ(machine.Read(native::kStateFile), std::to_string(value));
  }
}

TEST_F(StateFileTest, WriteWithoutDataFolderChangesNothing) {
  machine.Remove(native::kDataFolder);
  WriteStateFile(1);
  EXPECT_FALSE(machine.Exists(native::kStateFile));
}

struct ReadCase {
  const char* content;  // nullptr: no file
  int expected;         // starting from 5
};

class StateFileReadTest : public StateFileTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(StateFileReadTest, ReadsTheLeadingNumber) {
  // Only nullptr skips the file, so "" stands for an empty file, not a missing one.
  if (GetParam().content) machine.AddFile(native::kStateFile, GetParam().content);
  // No row's content reads as 5, so 5 afterwards means untouched. A plain stream extraction into
  // value would store 0 for "abc" and 2147483647 for "99999999999".
  int value = 5;
  ReadStateFile(value);
  EXPECT_EQ(value, GetParam().expected);
}

// Both int limits are tried with their first neighbour outside. The lowest is spelled -2147483647
// - 1 because 2147483648 does not fit an int.
INSTANTIATE_TEST_SUITE_P(Table, StateFileReadTest,
                         ::testing::Values(ReadCase{"1", 1}, ReadCase{"0", 0}, ReadCase{"1\n", 1},
                                           ReadCase{"1\r\n", 1}, ReadCase{" 0", 0}, ReadCase{"\n\t1", 1},
                                           ReadCase{"7", 7}, ReadCase{"-1", -1}, ReadCase{"12abc", 12},
                                           ReadCase{"", 5}, ReadCase{"abc", 5}, ReadCase{"99999999999", 5},
                                           ReadCase{"+2", 2}, ReadCase{"\v\f3", 3}, ReadCase{"007", 7},
                                           ReadCase{"0x10", 0}, ReadCase{"- 1", 5}, ReadCase{"+", 5},
                                           ReadCase{"-", 5}, ReadCase{"2147483647", 2147483647},
                                           ReadCase{"2147483648", 5}, ReadCase{"-2147483648", -2147483647 - 1},
                                           ReadCase{"-2147483649", 5}, ReadCase{nullptr, 5}),
                         [](const ::testing::TestParamInfo<ReadCase>& info) {
                           if (info.param.content == nullptr) return std::string("NoFile");
                           std::string name = "Content";
                           for (const char* c = info.param.content; *c; ++c) {
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? std::string(1, *c) : "_";
                           }
                           // The index keeps names unique: "+" and "-" both become "Content_",
                           // then "Content__17" and "Content__18".
                           return name + "_" + std::to_string(info.index);
                         });

}  // namespace
