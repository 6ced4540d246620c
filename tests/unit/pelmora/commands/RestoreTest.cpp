// The two restore commands, by the state they start from.
#include "CommandTest.h"

namespace commands {
namespace {

using commands::operator<<;  // table rows print as their names

// Restore-stock without the placeholder in the data folder (caption "Hinweis...").
const char* const kPlaceholderMissing =
    "Die Datei                                             \n"
    "C:\\ProgramData\\Bild Windows-Dovuzovaz ZORVAN\\dummy.jpg\n"
    "fehlt. Das Original Windows Hintergrundbild wurde     \n"
    "trotzdem wiederhergestellt. Das bisherige             \n"
    "Hintergrundbild ist als erstes Hintergrundbild        \n"
    "gesichert.                                            \n"
    "                                                      \n"
    "Bitte installieren Sie Pelmora neu.                   \n";

struct RestoreCase {
  const char* name;
  int button;
  bool active;
  bool firstCopy;
  bool activeRemovedAfterStart;  // the start saw it, the command does not
  bool placeholderMissing;       // removed from the data folder
  std::vector<std::string> filesAfter;
  int firstImageSaved;
  bool stockEnabled;
  bool firstEnabled;
  std::optional<DWORD> switchAfter;  // nullopt: never set
  const char* prompt;                // nullptr: no prompt
  const char* note = nullptr;        // a note before the prompt
};

const RestoreCase kRestoreCases[] = {
    {"StockKeepsTheActiveImageFirst", IDC_RESTORE_STOCK, true, false, false, false,
     {"Defaultxxx.jpg=X", "backgroundDefault.jpg=placeholder"}, 1, false, true, 0u, kStockPrompt},
    {"StockWithoutActiveImage", IDC_RESTORE_STOCK, true, false, true, false, {}, 0, false, false, 0u, kStockPrompt},
    {"StockWithFirstImageSaved", IDC_RESTORE_STOCK, true, true, false, false,
     {"Defaultxxx.jpg=F", "backgroundDefault.jpg=X"}, 1, false, true, 0u, kStockPrompt},
    {"FirstPutsTheFirstImageBack", IDC_RESTORE_FIRST, true, true, false, false, {"backgroundDefault.jpg=F"}, 0, true,
     false, 1u, kFirstPrompt},
    // The dead end that failures leave: the first-image copy is put back.
    {"FirstWithoutActiveImage", IDC_RESTORE_FIRST, false, true, false, false, {"backgroundDefault.jpg=F"}, 0, true,
     false, 1u, kFirstPrompt},
    // The switch at 0 alone brings the stock image back: the first image is
    // kept, nothing takes its place, and the user learns what is missing.
    {"StockWithoutThePlaceholder", IDC_RESTORE_STOCK, true, false, false, true, {"Defaultxxx.jpg=X"}, 1, false, true,
     0u, kStockPrompt, kPlaceholderMissing},
};

class RestoreCaseTest : public KindAndCaseTest<RestoreCase> {};

TEST_P(RestoreCaseTest, LeavesItsFilesButtonsAndSwitch) {
  const RestoreCase& c = std::get<1>(GetParam());
  LayRow(c.active, c.firstCopy);
  if (c.placeholderMissing) machine.Remove(kPlaceholder);
  if (c.note) machine.ExpectMessageBox(c.note, "Hinweis...", 0x40, IDOK);
  if (c.prompt) machine.ExpectMessageBox(c.prompt, kRestartCaption, kYesNoQuestion, IDNO);
  Run([&](DialogUser& main) {
    if (c.activeRemovedAfterStart) machine.Remove(native::kActiveImage);
    main.Click(c.button);
    EXPECT_EQ(FirstImageSaved(main), c.firstImageSaved);
    EXPECT_EQ(main.Enabled(IDC_RESTORE_STOCK), c.stockEnabled);
    EXPECT_EQ(main.Enabled(IDC_RESTORE_FIRST), c.firstEnabled);
  });
  EXPECT_EQ(Backgrounds(), c.filesAfter);
  EXPECT_EQ(Switch(), c.switchAfter);
  EXPECT_EQ(Events("pos").empty(), !c.switchAfter.has_value());  // a sweep exactly when the switch is set
  // The placeholder is copied, not moved.
  EXPECT_EQ(machine.Exists(kPlaceholder), !c.placeholderMissing);
  if (!c.placeholderMissing) EXPECT_EQ(machine.Read(kPlaceholder), "placeholder");
}

INSTANTIATE_TEST_SUITE_P(Commands, RestoreCaseTest, ::testing::Combine(kBothKinds, ::testing::ValuesIn(kRestoreCases)),
                         KindAndCaseName());

class RestoreTest : public CommandTest {};

// Restoring the first image sets the switch to 1 also after the stock image
// had set it to 0.
TEST_P(RestoreTest, StockThenFirstImage) {
  LayImages("X", std::nullopt);
  machine.ExpectMessageBox(kStockPrompt, kRestartCaption, kYesNoQuestion, IDNO);
  machine.ExpectMessageBox(kFirstPrompt, kRestartCaption, kYesNoQuestion, IDNO);
  Run([&](DialogUser& main) {
    main.Click(IDC_RESTORE_STOCK);
    EXPECT_EQ(Switch(), 0u);
    main.Click(IDC_RESTORE_FIRST);
    EXPECT_EQ(Switch(), 1u);
    EXPECT_FALSE(main.Enabled(IDC_RESTORE_FIRST));
    // The first image is active with the switch at 1: the stock command has work again.
    EXPECT_TRUE(main.Enabled(IDC_RESTORE_STOCK));
  });
  EXPECT_EQ(Backgrounds(), std::vector<std::string>{"backgroundDefault.jpg=X"});
}

// The stock command's file work: keep, write, wait for the placeholder, rename.
TEST_P(RestoreTest, StockWaitsForThePlaceholderInStepsOf100ms) {
  LayImages("X", std::nullopt);
  machine.Delay(sim::Op::WriteFile, kPlaceholderInBackgrounds, 3);
  machine.ExpectMessageBox(kStockPrompt, kRestartCaption, kYesNoQuestion, IDNO);
  Run([](DialogUser& main) { main.Click(IDC_RESTORE_STOCK); });
  const std::vector<DWORD> polls = Polls();
  EXPECT_EQ(polls, (std::vector<DWORD>{100, 100, 100}));
  const std::string bg = Root() + "\\oobe\\info\\backgrounds";
  ASSERT_EQ(Events("rename").size(), 2u);
  EXPECT_EQ(Events("rename").front(), "rename " + bg + "\\backgroundDefault.jpg -> " + bg + "\\Defaultxxx.jpg");
  // The placeholder is read once and written as a new file, not copied by the shell.
  EXPECT_TRUE(Events("copy").empty());
  EXPECT_EQ(Events("write"), std::vector<std::string>{"write " + bg + "\\dummy.jpg"});
  EXPECT_EQ(machine.OpensOf(kPlaceholder), 1);
  EXPECT_EQ(machine.ReadsOf(kPlaceholder), 1);
  EXPECT_EQ(Events("rename").back(), "rename " + bg + "\\dummy.jpg -> " + bg + "\\backgroundDefault.jpg");
}

INSTANTIATE_TEST_SUITE_P(BothKinds, RestoreTest, kBothKinds, KindName);

}  // namespace
}  // namespace commands
