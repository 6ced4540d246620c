// The switch program (built once for each value): one registry write in the
// program's own view, no window to work with, an honest exit code.
#include "BackgroundSwitch.h"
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

struct Before {
  const char* name;
  bool keyExists;
  std::optional<DWORD> value;
};

class TesmarWriteTest : public TesmarTest, public ::testing::WithParamInterface<Before> {};

TEST_P(TesmarWriteTest, SetsTheSwitchWithExactlyTheseCalls) {
  if (GetParam().value) {
    machine.SetRegistryDword(sim::RegistryView::Native, kKey, "OEMBackground", *GetParam().value);
  } else if (GetParam().keyExists) {
    machine.SetRegistryDword(sim::RegistryView::Native, kKey, "Other", 5);
  }

  EXPECT_EQ(sim::RunProgram(), 0);

  EXPECT_EQ(Switch(), kValue);
  EXPECT_FALSE(machine.RegistryKeyExists(sim::RegistryView::Wow64_32, kKey));
  const std::vector<sim::RegistryCall>& calls = machine.RegistryCalls();
  ASSERT_EQ(calls.size(), 3u);

  const sim::RegistryCall& create = calls[0];
  EXPECT_EQ(create.call, "RegCreateKeyExA");
  EXPECT_EQ(create.root, "HKLM");
  EXPECT_EQ(create.key, kKey);
  EXPECT_EQ(create.view, sim::RegistryView::Native);
  EXPECT_EQ(create.reserved, 0u);
  EXPECT_FALSE(create.classGiven);
  EXPECT_EQ(create.options, static_cast<DWORD>(REG_OPTION_NON_VOLATILE));
  EXPECT_EQ(create.sam, static_cast<REGSAM>(KEY_ALL_ACCESS));  // no view flag: the program's own view
  EXPECT_FALSE(create.securityGiven);
  EXPECT_FALSE(create.dispositionGiven);

  const sim::RegistryCall& set = calls[1];
  EXPECT_EQ(set.call, "RegSetValueExA");
  EXPECT_EQ(set.key, kKey);
  EXPECT_EQ(set.valueName, "OEMBackground");
  EXPECT_EQ(set.reserved, 0u);
  EXPECT_EQ(set.type, static_cast<DWORD>(REG_DWORD));
  EXPECT_EQ(set.data, (std::vector<BYTE>{static_cast<BYTE>(kValue), 0, 0, 0}));

  EXPECT_EQ(calls[2].call, "RegCloseKey");
  EXPECT_EQ(calls[2].key, kKey);
  EXPECT_EQ(calls[2].result, ERROR_SUCCESS);
}

INSTANTIATE_TEST_SUITE_P(Table, TesmarWriteTest,
                         ::testing::Values(Before{"KeyMissing", false, std::nullopt},
                                           Before{"ValueMissing", true, std::nullopt},
                                           Before{"OtherValue", true, kOtherValue},
                                           Before{"SameValue", true, kValue}),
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

TEST_F(TesmarTest, RunningTwiceWritesTheSameValueAgain) {
  EXPECT_EQ(sim::RunProgram(), 0);
  EXPECT_EQ(sim::RunProgram(), 0);
  EXPECT_EQ(Switch(), kValue);
  EXPECT_EQ(machine.RegistryCalls().size(), 6u);
}

}  // namespace
