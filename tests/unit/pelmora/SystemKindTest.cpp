// The system kind: 32-bit Windows unless the program runs under WOW64.
#include "SimTest.h"
#include "storage/SystemKind.h"

#include <string>

namespace {

// Sets the simulated machine to a platform, optionally takes IsWow64Process away, and compares
// DetectSystemKind with the row's answer. Only WOW64 that can be detected gives false; a native
// 64-bit process counts as true.
struct KindCase {
  sim::Platform platform;
  bool withIsWow64Process;
  bool expected32Bit;
};

std::string CaseName(const ::testing::TestParamInfo<KindCase>& info) {
  // Indexed by the enum's number, so the order must follow sim::Platform.
  static const char* const names[] = {"Windows32", "Windows64Wow64", "Windows64Native"};
  // The suffix tells the two Windows64Wow64 rows apart.
  return std::string(names[static_cast<int>(info.param.platform)]) +
         (info.param.withIsWow64Process ? "" : "WithoutIsWow64Process");
}

class SystemKindTest : public SimTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(SystemKindTest, Detects) {
  machine.Reset(GetParam().platform);
  // Without this function WOW64 goes unnoticed, so that row expects true.
  if (!GetParam().withIsWow64Process) machine.RemoveIsWow64Process();
  EXPECT_EQ(DetectSystemKind(), GetParam().expected32Bit);
}

INSTANTIATE_TEST_SUITE_P(Table, SystemKindTest,
                         ::testing::Values(KindCase{sim::Platform::Windows32, true, true},
                                           KindCase{sim::Platform::Windows64Wow64, true, false},
                                           KindCase{sim::Platform::Windows64Native, true, true},
                                           KindCase{sim::Platform::Windows64Wow64, false, true}),
                         CaseName);

}  // namespace
