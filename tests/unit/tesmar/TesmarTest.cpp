// The switch program (built once for each value): one registry write in the
// program's own view, no window to work with, an honest exit code.
#include "SimTest.h"

#include <optional>
#include <vector>

namespace {

constexpr DWORD kValue = TESMAR_VALUE;
constexpr DWORD kOtherValue = 1 - TESMAR_VALUE;
const std::string kKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Authentication\\LogonUI\\Background";

class TesmarTest : public SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    machine.Reset(sim::Platform::Windows64Native);
  }
  std::optional<DWORD> Switch() const { return machine.RegistryDword(sim::RegistryView::Native, kKey, "OEMBackground"); }
};

// What the registry holds before the run.
struct Before {
  const char* name;
  void (*lay)(sim::Machine&);
  std::optional<DWORD> otherValue;  // a neighbour in the key, which must stay
};

void PrintTo(const Before& before, std::ostream* os) { *os << before.name; }

void LayNothing(sim::Machine&) {}
void LayOtherValueOnly(sim::Machine& m) { m.SetRegistryDword(sim::RegistryView::Native, kKey, "Other", 5); }
void LayOppositeSwitch(sim::Machine& m) {
  m.SetRegistryDword(sim::RegistryView::Native, kKey, "OEMBackground", kOtherValue);
}
void LaySameSwitch(sim::Machine& m) { m.SetRegistryDword(sim::RegistryView::Native, kKey, "OEMBackground", kValue); }
void RunOnceBefore(sim::Machine&) { sim::RunProgram(); }

class TesmarWriteTest : public TesmarTest, public ::testing::WithParamInterface<Before> {};

TEST_P(TesmarWriteTest, LeavesTheSwitchInTheNativeViewAndClosesTheKey) {
  GetParam().lay(machine);
  const size_t callsBefore = machine.RegistryCalls().size();

  EXPECT_EQ(sim::RunProgram(), 0);

  // A REG_DWORD of 4 bytes, in the view the logon screen reads, and nothing
  // in the 32-bit view.
  EXPECT_EQ(Switch(), kValue);
  EXPECT_FALSE(machine.RegistryKeyExists(sim::RegistryView::Wow64_32, kKey));
  if (GetParam().otherValue) {
    EXPECT_EQ(machine.RegistryDword(sim::RegistryView::Native, kKey, "Other"), GetParam().otherValue);
  }
  EXPECT_EQ(machine.OpenRegistryKeys(), 0);
  int writes = 0;
  for (size_t i = callsBefore; i < machine.RegistryCalls().size(); ++i) {
    const sim::RegistryCall& call = machine.RegistryCalls()[i];
    writes += call.call == "RegSetValueExA" ? 1 : 0;
    // A volatile key would be gone after the restart that the change waits for.
    if (call.call == "RegCreateKeyExA") EXPECT_EQ(call.options, static_cast<DWORD>(REG_OPTION_NON_VOLATILE));
  }
  EXPECT_EQ(writes, 1) << "the value is written once, also when it is there already";
}

INSTANTIATE_TEST_SUITE_P(Table, TesmarWriteTest,
                         ::testing::Values(Before{"KeyMissing", LayNothing, std::nullopt},
                                           Before{"ValueMissing", LayOtherValueOnly, 5},
                                           Before{"OtherValue", LayOppositeSwitch, std::nullopt},
                                           Before{"SameValue", LaySameSwitch, std::nullopt},
                                           Before{"WrittenByAnEarlierRun", RunOnceBefore, std::nullopt}),
                         [](const ::testing::TestParamInfo<Before>& info) { return std::string(info.param.name); });

TEST_F(TesmarTest, WithoutRightsWritesAndClosesNothingAndSaysSoInItsExitCode) {
  machine.Fail(sim::Op::RegCreateKey, kKey);

  EXPECT_NE(sim::RunProgram(), 0);

  ASSERT_EQ(machine.RegistryCalls().size(), 1u);
  EXPECT_EQ(machine.RegistryCalls()[0].call, "RegCreateKeyExA");
  EXPECT_FALSE(machine.RegistryKeyExists(sim::RegistryView::Native, kKey));
  EXPECT_TRUE(machine.MessageBoxes().empty());
}

TEST_F(TesmarTest, ShowsNothingAndStartsNothing) {
  // No dialog is scripted: a dialog that reached its modal loop would fail the test.
  sim::RunProgram();
  EXPECT_TRUE(machine.MessageBoxes().empty());
  EXPECT_TRUE(machine.ProgramStarts().empty());
  EXPECT_TRUE(machine.FileOperations().empty());
}

}  // namespace
