// The switch program (built once for each value): one write of the switch in
// the program's own view, the policy set with 1 and removed with 0, no
// window to work with, an honest exit code.
#include "SimTest.h"

#include <optional>
#include <vector>

namespace {

constexpr DWORD kValue = TESMAR_VALUE;
constexpr DWORD kOtherValue = 1 - TESMAR_VALUE;
const std::string kKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Authentication\\LogonUI\\Background";
const std::string kPolicyKey = "SOFTWARE\\Policies\\Microsoft\\Windows\\System";

class TesmarTest : public SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    machine.Reset(sim::Platform::Windows64Native);
  }
  std::optional<DWORD> Switch() const { return machine.RegistryDword(sim::RegistryView::Native, kKey, "OEMBackground"); }
  std::optional<DWORD> Policy() const {
    return machine.RegistryDword(sim::RegistryView::Native, kPolicyKey, "UseOEMBackground");
  }
  // The policy as the program must leave it: 1 beside the switch's 1, gone with its 0.
  static std::optional<DWORD> PolicyAfterRun() { return kValue == 1 ? std::optional<DWORD>(1) : std::nullopt; }
};

// What the registry holds before the run.
struct Before {
  const char* name;
  void (*lay)(sim::Machine&);
  std::optional<DWORD> otherValue;  // a neighbour in the key, which must stay
  bool policyNeighbour = false;     // "Other" = 5 beside the policy, which must stay
};

void PrintTo(const Before& before, std::ostream* os) { *os << before.name; }

void LayNothing(sim::Machine&) {}
void LayOtherValueOnly(sim::Machine& m) { m.SetRegistryDword(sim::RegistryView::Native, kKey, "Other", 5); }
void LayOppositeSwitch(sim::Machine& m) {
  m.SetRegistryDword(sim::RegistryView::Native, kKey, "OEMBackground", kOtherValue);
}
void LaySameSwitch(sim::Machine& m) { m.SetRegistryDword(sim::RegistryView::Native, kKey, "OEMBackground", kValue); }
void RunOnceBefore(sim::Machine&) { sim::RunProgram(); }
void LayPolicy(sim::Machine& m) {
  m.SetRegistryDword(sim::RegistryView::Native, kPolicyKey, "UseOEMBackground", 1);
  m.SetRegistryDword(sim::RegistryView::Native, kPolicyKey, "Other", 5);
}
void LayPolicyKeyOnly(sim::Machine& m) {
  m.SetRegistryDword(sim::RegistryView::Native, kPolicyKey, "Other", 5);
}

class TesmarWriteTest : public TesmarTest, public ::testing::WithParamInterface<Before> {};

TEST_P(TesmarWriteTest, LeavesTheSwitchInTheNativeViewAndClosesTheKey) {
  GetParam().lay(machine);
  const size_t callsBefore = machine.RegistryCalls().size();

  EXPECT_EQ(sim::RunProgram(), 0);

  // A REG_DWORD of 4 bytes, in the view the logon screen reads, and nothing
  // in the 32-bit view.
  EXPECT_EQ(Switch(), kValue);
  EXPECT_EQ(Policy(), PolicyAfterRun());
  EXPECT_FALSE(machine.RegistryKeyExists(sim::RegistryView::Wow64_32, kKey));
  EXPECT_FALSE(machine.RegistryKeyExists(sim::RegistryView::Wow64_32, kPolicyKey));
  if (GetParam().otherValue) {
    EXPECT_EQ(machine.RegistryDword(sim::RegistryView::Native, kKey, "Other"), GetParam().otherValue);
  }
  if (GetParam().policyNeighbour) {
    EXPECT_EQ(machine.RegistryDword(sim::RegistryView::Native, kPolicyKey, "Other"), 5u);
  }
  EXPECT_EQ(machine.OpenRegistryKeys(), 0);
  int writes = 0;
  for (size_t i = callsBefore; i < machine.RegistryCalls().size(); ++i) {
    const sim::RegistryCall& call = machine.RegistryCalls()[i];
    writes += call.call == "RegSetValueExA" && call.valueName == "OEMBackground" ? 1 : 0;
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
                                           Before{"WrittenByAnEarlierRun", RunOnceBefore, std::nullopt},
                                           Before{"PolicySet", LayPolicy, std::nullopt, true},
                                           Before{"PolicyKeyWithoutValue", LayPolicyKeyOnly, std::nullopt, true}),
                         [](const ::testing::TestParamInfo<Before>& info) { return std::string(info.param.name); });

TEST_F(TesmarTest, WithoutRightsWritesAndClosesNothingAndSaysSoInItsExitCode) {
  machine.Fail(sim::Op::RegCreateKey, kKey);
  machine.Fail(sim::Op::RegCreateKey, kPolicyKey);
  machine.Fail(sim::Op::RegOpenKey, kPolicyKey);

  EXPECT_EQ(sim::RunProgram(), 1);

  for (const sim::RegistryCall& call : machine.RegistryCalls()) {
    EXPECT_TRUE(call.call == "RegCreateKeyExA" || call.call == "RegOpenKeyExA") << call.call;
  }
  EXPECT_FALSE(machine.RegistryKeyExists(sim::RegistryView::Native, kKey));
  EXPECT_EQ(machine.OpenRegistryKeys(), 0);
  EXPECT_TRUE(machine.MessageBoxes().empty());
}

// The policy alone refused: the switch is written all the same, but the
// program does not end as if all were done.
struct PolicyFault {
  const char* name;
  sim::Op op;
};

void PrintTo(const PolicyFault& fault, std::ostream* os) { *os << fault.name; }

class TesmarPolicyFaultTest : public TesmarTest, public ::testing::WithParamInterface<PolicyFault> {};

TEST_P(TesmarPolicyFaultTest, ExitCodeTellsThePolicyFailed) {
  LayPolicy(machine);
  machine.Fail(GetParam().op, kPolicyKey);

  // 2, not 1: the main program tells the user the switch is set and only the policy is not.
  EXPECT_EQ(sim::RunProgram(), 2);

  EXPECT_EQ(Switch(), kValue);
  EXPECT_EQ(machine.OpenRegistryKeys(), 0);
}

// Tesmar1 sets the policy (create the key), Tesmar0 removes it (open, delete):
// each row fails the step the program's value goes through.
INSTANTIATE_TEST_SUITE_P(Table, TesmarPolicyFaultTest,
                         ::testing::ValuesIn(kValue == 1 ? std::vector<PolicyFault>{{"CreateKey", sim::Op::RegCreateKey}}
                                                         : std::vector<PolicyFault>{{"OpenKey", sim::Op::RegOpenKey},
                                                                                    {"DeleteValue", sim::Op::RegDeleteValue}}),
                         [](const ::testing::TestParamInfo<PolicyFault>& info) { return std::string(info.param.name); });

TEST_F(TesmarTest, ShowsNothingAndStartsNothing) {
  // No dialog is scripted: a dialog that reached its modal loop would fail the test.
  sim::RunProgram();
  EXPECT_TRUE(machine.MessageBoxes().empty());
  EXPECT_TRUE(machine.ProgramStarts().empty());
  EXPECT_TRUE(machine.FileOperations().empty());
}

}  // namespace
