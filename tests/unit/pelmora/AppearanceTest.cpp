// Colours of both dialogs, the help boxes, the logo link and its cursor.
#include "NativePaths.h"
#include "PelmoraRun.h"
#include "SimTest.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using sim::DialogUser;

// Runs the whole program against a simulated machine and checks what its dialogs show and open.
// Each test first scripts what the user does, through OnDialog for each caption or through
// ScriptAcknowledgedStart, and then calls sim::RunProgram, during which the scripted callbacks
// run. Colours, cursor and drawn icons are checked inside those callbacks, while the dialog is
// open; brushes, message boxes and program starts are counted after the run from what the machine
// recorded.
constexpr COLORREF kLightYellow = RGB(255, 255, 194);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 138, 0);

// None stands for an answer that sets no text colour at all, not for a default colour to compare
// with.
enum class Text { None, Blue, Green };

struct ColorRow {
  int id;  // 0: the dialog's own background
  Text text;
};

void ExpectColors(sim::Machine& machine, DialogUser& dialog, const std::vector<ColorRow>& rows) {
  // The brush answered for the dialog itself is the reference: every row must get this same handle
  // back, so a control with a brush of its own fails even if the colour is equal.
  HBRUSH dialogBrush = dialog.RequestColor(0).brush;
  EXPECT_EQ(machine.ColorOf(dialogBrush), kLightYellow);
  for (const ColorRow& row : rows) {
    SCOPED_TRACE(dialog.Caption() + " control " + std::to_string(row.id));
    const sim::ColorRequest request = dialog.RequestColor(row.id);
    EXPECT_FALSE(request.usedDefaultBrush);
    EXPECT_EQ(request.brush, dialogBrush);
    EXPECT_EQ(request.background, kLightYellow);
    EXPECT_FALSE(request.backgroundMode.has_value());  // opaque, as by default
    // One line for each value of Text. A value added to the enum without its line here would pass
    // unchecked.
    if (row.text == Text::None) EXPECT_FALSE(request.text.has_value());
    if (row.text == Text::Blue) EXPECT_EQ(request.text, kBlue);
    if (row.text == Text::Green) EXPECT_EQ(request.text, kGreen);
  }
}

class AppearanceTest : public SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    // Without the data folder the program neither writes nor reads its state file, so it is laid
    // for every test here.
    machine.AddFolder(native::kDataFolder);
  }
};

TEST_F(AppearanceTest, BothDialogsPaintLightYellowWithBlueAndGreenTexts) {
  machine.OnDialog(kNoticeCaption, [this](DialogUser& notice) {
    ExpectColors(machine, notice,
                 {{0, Text::None}, {IDOK, Text::Blue}, {IDCANCEL, Text::Blue}, {IDC_NOTICE_READ, Text::Blue},
                  {IDC_STATIC, Text::Blue}});
    AcknowledgeNotice(notice);
  });
  machine.OnDialog(kMainCaption, [this](DialogUser& main) {
    ExpectColors(machine, main,
                 {{0, Text::None},
                  {IDOK, Text::Blue},
                  {IDCANCEL, Text::Blue},
                  {IDC_RESTORE_STOCK, Text::Blue},
                  {IDC_STATIC, Text::Blue},
                  {IDC_IMAGE_STATIC, Text::Green},
                  {IDC_CHOOSE_IMAGE, Text::Blue},
                  {IDC_RESTORE_FIRST, Text::Blue},
                  {IDC_RESOLUTION, Text::Green},
                  {IDC_PROGRESS, Text::Blue},
                  {IDC_HELP_FIRST, Text::Blue},
                  {IDC_HELP_STOCK, Text::Blue},
                  {IDC_LOGO, Text::Blue}});
    main.Click(IDOK);
  });
  sim::RunProgram();
  // One brush for each dialog, made once.
  EXPECT_EQ(machine.BrushesCreated(), 2);
}

TEST_F(AppearanceTest, HelpButtonsExplainTheRestoreCommands) {
  // The text is compared whole, with the blanks that pad each line and the \374 that is the u
  // umlaut in the Windows ANSI code page. The clicks below follow the order of the two
  // expectations.
  machine.ExpectMessageBox(
      "Falls vorher schon ein anderes Hintergrundbild, als das \n"
      "Windows Original Hintergrundbild auf Ihrem Computer     \n"
      "eingestellt war, wird dieses wiederhergestellt.         \n"
      "Viele Computerhersteller verwenden ein eigenes          \n"
      "Hintergrundbild f\374r die Dovuzovaz.                      \n"
      "                                                        \n"
      "Ist das bei Ihnen nicht der Fall, wird das erste Bild   \n"
      "welches Sie geladen hatten wiederhergestellt.           \n",
      "Hilfe...", MB_OK | MB_ICONINFORMATION, IDOK);
  machine.ExpectMessageBox(
      "Das Original Windows Hintergrundbild wird          \n"
      "wiederhergestellt. Wie nach einer Neuinstallation. \n",
      "Hilfe...", MB_OK | MB_ICONINFORMATION, IDOK);
  HWND mainWindow = nullptr;
  ScriptAcknowledgedStart(machine, [&](DialogUser& main) {
    // The handle is known only while the dialog is open, so it is kept here for the owner check
    // after the run, where it is merely compared.
    mainWindow = main.Window();
    main.Click(IDC_HELP_FIRST);
    main.Click(IDC_HELP_STOCK);
  });
  sim::RunProgram();

  // The count comes first because the loop below would pass on an empty list.
  ASSERT_EQ(machine.MessageBoxes().size(), 2u);
  for (const sim::MessageBoxCall& box : machine.MessageBoxes()) EXPECT_EQ(box.owner, mainWindow);
}

TEST_F(AppearanceTest, LogoClickOpensTheHomePageOnceAndChangesNoControl) {
  ScriptAcknowledgedStart(machine, [](DialogUser& main) {
    // Visible and enabled state are noted before the click and compared with themselves
    // afterwards, so the test holds whatever state the start gave each control.
    std::map<int, std::pair<bool, bool>> before;
    for (int id : {IDOK, IDC_RESTORE_STOCK, IDC_RESTORE_FIRST, IDC_CHOOSE_IMAGE, IDC_HELP_FIRST, IDC_HELP_STOCK,
                   IDC_PROGRESS, IDC_LOGO}) {
      before[id] = {main.Visible(id), main.Enabled(id)};
    }
    main.Click(IDC_LOGO);
    for (const auto& [id, state] : before) EXPECT_EQ(std::make_pair(main.Visible(id), main.Enabled(id)), state) << id;
    EXPECT_TRUE(main.IsVisible());
  });
  sim::RunProgram();

  // ASSERT, not EXPECT: the next line indexes the first entry, which must exist.
  ASSERT_EQ(machine.ProgramStarts().size(), 1u);
  const sim::ProgramStart& start = machine.ProgramStarts()[0];
  EXPECT_EQ(start.owner, nullptr);
  EXPECT_EQ(start.verb, "open");
  EXPECT_EQ(start.file, "https://www.zorvan.example/");
  EXPECT_EQ(start.parameters, "");
  EXPECT_EQ(start.directory, "");
  EXPECT_EQ(start.show, SW_SHOWNORMAL);
}

TEST_F(AppearanceTest, HandCursorOverTheLogoOnly) {
  ScriptAcknowledgedStart(machine, [this](DialogUser& main) {
    main.MoveMouseOver(IDC_LOGO);
    EXPECT_EQ(machine.ResourceIdOf(machine.CurrentCursor()), IDC_LOGO_HAND);
    main.MoveMouseOver(IDC_CHOOSE_IMAGE);
    EXPECT_EQ(machine.ResourceIdOf(machine.CurrentCursor()), 0);  // the arrow
    main.MoveMouseOver(IDC_RESOLUTION);
    EXPECT_EQ(machine.ResourceIdOf(machine.CurrentCursor()), 0);
    // Going back to the logo shows that the hand is set anew after the arrow, not just on the
    // first visit.
    main.MoveMouseOver(IDC_LOGO);
    EXPECT_EQ(machine.ResourceIdOf(machine.CurrentCursor()), IDC_LOGO_HAND);
  });
  sim::RunProgram();
}

// Where the 32 x 32 icon lands in a client area of that size: odd sizes
// show the + 1 of the formula, small ones its rounding toward zero.
struct IconPlaceCase {
  int clientWidth;
  int clientHeight;
  int x;
  int y;
};

class MinimisedIconTest : public AppearanceTest, public ::testing::WithParamInterface<IconPlaceCase> {};

// The ordinary paint comes first and must draw no icon, so the single icon counted afterwards can
// only come from the minimised paint.
TEST_P(MinimisedIconTest, MinimisedMainDialogDrawsItsIconCentred) {
  const IconPlaceCase& c = GetParam();
  ScriptAcknowledgedStart(machine, [&](DialogUser& main) {
    main.SetClientSize(c.clientWidth, c.clientHeight);
    main.Paint(false);
    EXPECT_TRUE(machine.DrawnIcons().empty());
    main.Paint(true);
    ASSERT_EQ(machine.DrawnIcons().size(), 1u);
    EXPECT_EQ(machine.DrawnIcons()[0].x, c.x);
    EXPECT_EQ(machine.DrawnIcons()[0].y, c.y);
    EXPECT_EQ(machine.ResourceIdOf(machine.DrawnIcons()[0].icon), IDR_MAINFRAME);
  });
  sim::RunProgram();
}

// Each place is (client size - 32 + 1) / 2 in whole numbers. Width 483 gives 452 / 2 = 226, width
// 160 gives 129 / 2 = 64. Height 28 gives -3 / 2 = -1 and height 10 gives -21 / 2 = -10, where
// rounding down would give -2 and -11.
INSTANTIATE_TEST_SUITE_P(Table, MinimisedIconTest,
                         ::testing::Values(IconPlaceCase{483, 454, 226, 211}, IconPlaceCase{161, 73, 65, 21},
                                           IconPlaceCase{160, 28, 64, -1}, IconPlaceCase{21, 10, -5, -10}),
                         [](const ::testing::TestParamInfo<IconPlaceCase>& info) {
                           // Test names may hold only letters, digits and underscores and must
                           // differ, so each size may appear once and none may be negative.
                           return "Client" + std::to_string(info.param.clientWidth) + "x" +
                                  std::to_string(info.param.clientHeight);
                         });

}  // namespace
