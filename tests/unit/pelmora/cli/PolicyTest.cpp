// The command line when only the policy beside the switch fails: exit code
// 8 as for any switch failure, and the record says it was the policy and
// what the logon screen will show.
#include "CommandLineTest.h"

namespace cli {
namespace {

using commands::Jpeg;
using commands::kChosen;
using commands::operator<<;  // table rows print as their names
using sim::Op;

const std::string kPolicyKey = "SOFTWARE\\Policies\\Microsoft\\Windows\\System";

struct PolicyRow {
  const char* name;
  std::vector<std::string> arguments;  // /quiet is added
  bool firstCopy;                      // an active image "X" is always there
  DWORD value;                         // the switch the command sets
  std::string recordResult;
};

const PolicyRow kPolicyRows[] = {
    {"Install", {"/install", kChosen}, true, 1,
     "8 OEMBackground oder Richtlinie nicht gesetzt: Richtlinie UseOEMBackground nicht gesetzt; das Bild erscheint, "
     "bis ein Wechsel des Designs es ausblendet"},
    {"RestoreFirst", {"/restore-first"}, true, 1,
     "8 OEMBackground oder Richtlinie nicht gesetzt: Richtlinie UseOEMBackground nicht gesetzt; das Bild erscheint, "
     "bis ein Wechsel des Designs es ausblendet"},
    {"RestoreStock", {"/restore-stock"}, false, 0,
     "8 OEMBackground oder Richtlinie nicht gesetzt: Richtlinie UseOEMBackground nicht entfernt; das Bild im Ordner "
     "der Hintergrundbilder bleibt sichtbar"},
};

// 32-bit Windows: the program's own write of the policy fails; 64-bit
// Windows: the switch program sets the switch and ends with 2.
void FailPolicy(sim::Machine& m, bool is32, DWORD value) {
  if (is32) {
    m.Fail(value == 1 ? Op::RegCreateKey : Op::RegOpenKey, kPolicyKey);
    return;
  }
  m.OnProgram(value == 1 ? commands::kTesmar1 : commands::kTesmar0, [&m, value] {
    m.SetRegistryDword(sim::RegistryView::Native, commands::kSwitchKey, "OEMBackground", value);
    return DWORD{2};
  });
}

using PolicyTest = KindAndRowTest<PolicyRow>;

TEST_P(PolicyTest, ExitCode8AndTheRecordNamesThePolicy) {
  const PolicyRow& c = std::get<1>(GetParam());
  LayImages("X", c.firstCopy ? std::optional<std::string>("F") : std::nullopt);
  machine.AddFile(kChosen, Jpeg("NEW"));
  machine.SetRegistryDword(sim::RegistryView::Native, commands::kSwitchKey, "OEMBackground", 1 - c.value);
  machine.SetRegistryDword(sim::RegistryView::Native, kPolicyKey, "UseOEMBackground", 1 - c.value);
  FailPolicy(machine, Is32(), c.value);
  std::vector<std::string> arguments = c.arguments;
  arguments.push_back("/quiet");
  machine.SetCommandLine(arguments);

  EXPECT_EQ(sim::RunProgram(), 8);

  EXPECT_EQ(Switch(), c.value);
  EXPECT_EQ(Policy(), 1 - c.value);
  const std::vector<std::string> record = RecordLines();
  ASSERT_EQ(record.size(), 1u);
  EXPECT_EQ(ResultOf(record[0]), c.recordResult);
  ExpectNoWindowAndNoRestart();
}

INSTANTIATE_TEST_SUITE_P(Policy, PolicyTest, ::testing::Combine(commands::kBothKinds, ::testing::ValuesIn(kPolicyRows)),
                         commands::KindAndCaseName());

using PolicyBoxTest = CommandLineTest;

TEST_P(PolicyBoxTest, WithoutQuietTheBoxSaysSo) {
  LayImages("X", "F");
  machine.AddFile(kChosen, Jpeg("NEW"));
  FailPolicy(machine, Is32(), 1);
  machine.ExpectMessageBox(
      "OEMBackground oder Richtlinie nicht gesetzt.       \n"
      "Richtlinie UseOEMBackground nicht gesetzt; das Bild\n"
      "erscheint, bis ein Wechsel des Designs es          \n"
      "ausblendet.                                        \n"
      "                                                   \n"
      "R\374ckgabewert 8                                     \n",
      kResultCaption, kError, IDOK);
  EXPECT_EQ(RunWith({"/install", kChosen}), 8);
  EXPECT_EQ(Switch(), DWORD{1});
}

// The whole switch failing still says OEMBackground, as before.
TEST_P(PolicyBoxTest, SwitchItselfNotSetIsNotTakenForThePolicy) {
  LayImages("X", "F");
  machine.AddFile(kChosen, Jpeg("NEW"));
  if (Is32()) {
    machine.Fail(Op::RegCreateKey, commands::kSwitchKey);
  } else {
    machine.OnProgram(commands::kTesmar1, [] { return DWORD{1}; });
  }
  EXPECT_EQ(RunWith({"/install", kChosen, "/quiet"}), 8);
  const std::vector<std::string> record = RecordLines();
  ASSERT_EQ(record.size(), 1u);
  EXPECT_EQ(record[0].find("Richtlinie UseOEMBackground"), std::string::npos) << record[0];
}

INSTANTIATE_TEST_SUITE_P(BothKinds, PolicyBoxTest, commands::kBothKinds, commands::KindName);

}  // namespace
}  // namespace cli
