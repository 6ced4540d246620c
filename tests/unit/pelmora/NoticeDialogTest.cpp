// The notice dialog: "Weiter..." follows the check box.
#include "NativePaths.h"
#include "PelmoraRun.h"
#include "SimTest.h"

namespace {

using sim::DialogUser;

// Drives the notice dialog as a user would, by clicks and the Enter key, and checks the
// "Weiter..." button (IDOK) and the prepared files from inside its callback. Each test also
// scripts the main dialog, which follows an acknowledged notice, just to close it.
class NoticeDialogTest : public SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    machine.AddFolder(native::kDataFolder);
  }
};

TEST_F(NoticeDialogTest, WeiterFollowsTheCheckBox) {
  machine.OnDialog(kNoticeCaption, [](DialogUser& notice) {
    EXPECT_FALSE(notice.Checked(IDC_NOTICE_READ));
    EXPECT_FALSE(notice.Enabled(IDOK));

    notice.Click(IDC_NOTICE_READ);
    EXPECT_TRUE(notice.Checked(IDC_NOTICE_READ));
    EXPECT_TRUE(notice.Enabled(IDOK));

    // The second click shows that the button follows the box both ways.
    notice.Click(IDC_NOTICE_READ);
    EXPECT_FALSE(notice.Checked(IDC_NOTICE_READ));
    EXPECT_FALSE(notice.Enabled(IDOK));

    AcknowledgeNotice(notice);
  });
  machine.OnDialog(kMainCaption, [](DialogUser& main) { main.Click(IDOK); });
  sim::RunProgram();
}

TEST_F(NoticeDialogTest, EnterDoesNothingWhileUnticked) {
  machine.OnDialog(kNoticeCaption, [](DialogUser& notice) {
    // With the button still disabled, Enter must leave the notice open.
    notice.PressEnter();
    EXPECT_TRUE(notice.IsVisible());
    notice.Click(IDC_NOTICE_READ);
    notice.PressEnter();  // now "Weiter..." is pressed
  });
  machine.OnDialog(kMainCaption, [](DialogUser& main) { main.Click(IDOK); });
  sim::RunProgram();
}

TEST_F(NoticeDialogTest, PreparationIsDoneBeforeTheUserActs) {
  machine.OnDialog(kNoticeCaption, [this](DialogUser& notice) {
    // Checked before the notice is acknowledged; after the run, the same checks could not tell
    // when the folder and file were made.
    EXPECT_TRUE(machine.IsFolder(native::kBackgrounds));
    EXPECT_EQ(machine.Read(native::kStateFile), "0");
    AcknowledgeNotice(notice);
  });
  machine.OnDialog(kMainCaption, [](DialogUser& main) { main.Click(IDOK); });
  sim::RunProgram();
}

}  // namespace
