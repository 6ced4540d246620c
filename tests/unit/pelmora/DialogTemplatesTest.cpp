// The dialog templates that both the Windows build and the simulated
// dialogs are made from: every control, in template order, as listed in
// tests/dialog_templates.md (which the check of the built programs reads too).
#include "resource.h"

#include "DialogExpectations.h"

#include <sim/ResourceScript.h>

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

class DialogTemplatesTest : public ::testing::Test {
 protected:
  sim::ResourceScript script = sim::ParseResourceScript(RESOURCE_SCRIPT);
  std::vector<ExpectedDialog> listed = DialogsOf(ReadDialogExpectations(DIALOG_EXPECTATIONS), "Pelmora.exe");
};

TEST_F(DialogTemplatesTest, MainDialog) {
  ExpectDialog(script.Dialog(IDD_PELMORA_DIALOG), Listed(listed, IDD_PELMORA_DIALOG));
  const auto& controls = Listed(listed, IDD_PELMORA_DIALOG).controls;
  ASSERT_FALSE(controls.empty());
  EXPECT_EQ(controls.back().imageId, IDB_LOGO);
}

TEST_F(DialogTemplatesTest, NoticeDialog) { ExpectDialog(script.Dialog(IDD_HINWEIS), Listed(listed, IDD_HINWEIS)); }

TEST_F(DialogTemplatesTest, NoOtherDialogs) {
  std::set<int> ids;
  for (const auto& [id, dialog] : script.dialogs) ids.insert(id);
  EXPECT_EQ(ids, (std::set<int>{IDD_PELMORA_DIALOG, IDD_HINWEIS}));
  EXPECT_EQ(listed.size(), 2u);
}

TEST_F(DialogTemplatesTest, ImagesOfTheProgram) {
  EXPECT_EQ(script.icons.count(IDR_MAINFRAME), 1u);
  EXPECT_EQ(script.bitmaps.count(IDB_LOGO), 1u);
  EXPECT_EQ(script.cursors.count(IDC_LOGO_HAND), 1u);
}

}  // namespace
