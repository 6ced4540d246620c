// The record of Pelmora's own shape files (Formbilder) when writing it or
// deleting a file it names fails: no shape file stands unrecorded, and no
// own file is forgotten while it is still there.
#include "cli/CommandLineTest.h"

#include <string>
#include <vector>

namespace {

using commands::Jpeg;
using commands::kChosen;

const std::string kBg = native::kBackgrounds;
const std::string kShapeRecord = std::string(native::kDataFolder) + "\\Formbilder";

class ShapeRecordTest : public cli::CommandLineTest {
 protected:
  void SetUp() override {
    cli::CommandLineTest::SetUp();
    LayImages("X", std::nullopt);
    machine.AddFile(kChosen, Jpeg("NEW", 0, 1600, 1200));
    machine.AddFile(kBg + "\\background1024x768.jpg", "MAKER");
  }

  // The backgrounds folder's names, without contents.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const std::string& entry : Backgrounds(true)) names.push_back(entry.substr(0, entry.find('=')));
    return names;
  }
};

// Written only once the record says they are Pelmora's: with the record
// unwritable, none is written and the maker's file stays where it was.
TEST_P(ShapeRecordTest, RecordThatCannotBeWrittenWritesNoShapeFile) {
  machine.Fail(sim::Op::WriteTextFile, kShapeRecord);
  EXPECT_EQ(RunWith({"/install", kChosen, "/quiet"}), 0);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Defaultxxx.jpg", "background1024x768.jpg", "backgroundDefault.jpg"}));
  EXPECT_EQ(machine.Read(kBg + "\\background1024x768.jpg"), "MAKER");
  EXPECT_FALSE(machine.Exists(kShapeRecord));
}

// A shape file that could not be deleted stays recorded as Pelmora's: the
// next run, with the fault mended, removes it.
TEST_P(ShapeRecordTest, FileThatCouldNotBeDeletedStaysKnown) {
  ASSERT_EQ(RunWith({"/install", kChosen, "/quiet"}), 0);
  ASSERT_TRUE(machine.Exists(kBg + "\\background1360x768.jpg"));
  machine.Fail(sim::Op::Delete, kBg + "\\background1360x768.jpg");
  EXPECT_EQ(RunWith({"/restore-stock", "/quiet"}), 0);
  ASSERT_TRUE(machine.Exists(kBg + "\\background1360x768.jpg"));
  EXPECT_NE(machine.Read(kShapeRecord).find(" background1360x768.jpg"), std::string::npos);

  machine.ClearFaults();
  EXPECT_EQ(RunWith({"/restore-stock", "/quiet"}), 0);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Defaultxxx.jpg", "Erstes-background1024x768.jpg", "backgroundDefault.jpg"}));
}

INSTANTIATE_TEST_SUITE_P(BothKinds, ShapeRecordTest, commands::kBothKinds, commands::KindName);

}  // namespace
