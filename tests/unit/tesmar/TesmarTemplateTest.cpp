// The switch program's one dialog template, as tests/dialog_templates.md
// lists it for Tesmar1.exe or Tesmar0.exe (caption by the program's name).
#include "DialogExpectations.h"

#include <sim/ResourceScript.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(TesmarTemplateTest, DialogAsListed) {
  const std::string program = "Tesmar" + std::to_string(TESMAR_VALUE) + ".exe";
  const std::vector<ExpectedDialog> listed = DialogsOf(ReadDialogExpectations(DIALOG_EXPECTATIONS), program);
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].caption, "Tesmar" + std::to_string(TESMAR_VALUE));
  ExpectDialogs(sim::ParseResourceScript(RESOURCE_SCRIPT), listed);
}

}  // namespace
