// The resource-script reader gives each dialog and control the style that
// windres (binutils 2.40) writes into the program. Every expected value
// below is what windres made of the same lines.
#include <sim/ResourceScript.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Test runs may go on side by side (CTest -j, other work trees): each case
// of each process writes a file of its own.
sim::ResourceScript Parse(const std::string& body) {
  // Null while no test is running, so Parse may be called only from within a test's body.
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(test->test_suite_name()) + "." + test->name();
  // Names of parameterized tests contain slashes, as in
  // "Statements/ControlStyleTest.AsWindresWritesIt/Text". Left in, they would point into folders
  // that do not exist.
  std::replace(name.begin(), name.end(), '/', '_');
  const std::string path = ::testing::TempDir() + name + "." + std::to_string(getpid()) + ".rc";
  std::ofstream(path) << "#include <windows.h>\n#include <commctrl.h>\n" << body;
  // A destructor removes the file on both ways out: after the parsed script has been returned, and
  // when the parser throws, as the unknown statement below makes it do.
  struct RemovedAfter {
    std::string path;
    ~RemovedAfter() { std::remove(path.c_str()); }
  } removed{path};
  return sim::ParseResourceScript(path);
}

// One control statement and what must come of it. The statement stands alone in an otherwise empty
// dialog, so it is always the first and only control.
struct ControlCase {
  const char* name;
  const char* statement;
  DWORD style;
  DWORD exStyle;
  const char* className;
};

// Lets a failing case show the script line itself rather than the bytes of the struct.
void PrintTo(const ControlCase& c, std::ostream* out) { *out << c.statement; }

class ControlStyleTest : public ::testing::TestWithParam<ControlCase> {};

TEST_P(ControlStyleTest, AsWindresWritesIt) {
  const sim::ResourceScript script =
      Parse(std::string("100 DIALOGEX 0, 0, 100, 100\nBEGIN\n    ") + GetParam().statement + "\nEND\n");
  // Both checks are fatal because the lines after them dereference the dialog and take its first
  // control.
  ASSERT_NE(script.Dialog(100), nullptr);
  ASSERT_EQ(script.Dialog(100)->controls.size(), 1u);
  const sim::ControlTemplate& control = script.Dialog(100)->controls[0];
  // GoogleTest prints the two numbers in decimal; the hexadecimal form is added so that the style
  // bits can be read off.
  EXPECT_EQ(control.style, GetParam().style) << std::hex << control.style;
  EXPECT_EQ(control.exStyle, GetParam().exStyle);
  EXPECT_EQ(control.className, GetParam().className);
}

// The styles can be added up from the windows.h bits. DEFPUSHBUTTON is WS_CHILD 0x40000000 +
// WS_VISIBLE 0x10000000 + WS_TABSTOP 0x10000 + BS_DEFPUSHBUTTON 1 = 0x50010001, and NOT WS_TABSTOP
// leaves 0x50000001. The hidden, disabled push button starts at 0x50010000, loses 0x10000000 and
// gains WS_DISABLED 0x08000000: 0x48010000. For the progress bar, 0x50000000 + WS_BORDER
// 0x00800000 + PBS_SMOOTH 1 = 0x50800001.
INSTANTIATE_TEST_SUITE_P(
    Statements, ControlStyleTest,
    ::testing::Values(
        // Without a style: the statement's default. With one: its base, changed term by term.
        ControlCase{"DefPushButton", "DEFPUSHBUTTON \"a\", 1, 1, 1, 1, 1", 0x50010001, 0, "Button"},
        ControlCase{"DefPushButtonNotTabStop", "DEFPUSHBUTTON \"a\", 1, 1, 1, 1, 1, NOT WS_TABSTOP", 0x50000001, 0,
                    "Button"},
        ControlCase{"PushButton", "PUSHBUTTON \"a\", 1, 1, 1, 1, 1", 0x50010000, 0, "Button"},
        ControlCase{"PushButtonHiddenDisabled", "PUSHBUTTON \"a\", 1, 1, 1, 1, 1, NOT WS_VISIBLE | WS_DISABLED",
                    0x48010000, 0, "Button"},
        ControlCase{"AutoCheckBox", "AUTOCHECKBOX \"a\", 1, 1, 1, 1, 1", 0x50010003, 0, "Button"},
        ControlCase{"AutoCheckBoxDisabled", "AUTOCHECKBOX \"a\", 1, 1, 1, 1, 1, WS_DISABLED", 0x58010003, 0, "Button"},
        ControlCase{"Text", "LTEXT \"a\", 1, 1, 1, 1, 1", 0x50020000, 0, "Static"},
        // LTEXT's base has no WS_GROUP: any style given drops it unless it names it.
        ControlCase{"TextDisabledLosesGroup", "LTEXT \"a\", 1, 1, 1, 1, 1, WS_DISABLED", 0x58000000, 0, "Static"},
        ControlCase{"TextHiddenDisabledGroup", "LTEXT \"a\", 1, 1, 1, 1, 1, NOT WS_VISIBLE | WS_DISABLED | WS_GROUP",
                    0x48020000, 0, "Static"},
        // NOT takes effect where it stands.
        ControlCase{"TextVisibleThenNot", "LTEXT \"a\", 1, 1, 1, 1, 1, WS_VISIBLE | NOT WS_VISIBLE", 0x40000000, 0,
                    "Static"},
        ControlCase{"TextNotVisibleThenVisible", "LTEXT \"a\", 1, 1, 1, 1, 1, NOT WS_VISIBLE | WS_VISIBLE", 0x50000000,
                    0, "Static"},
        ControlCase{"TextExStyle", "LTEXT \"a\", 1, 1, 1, 1, 1, 0, 0x20", 0x50000000, 0x20, "Static"},
        // CONTROL starts from WS_CHILD | WS_VISIBLE alone; class names are found whatever the case.
        ControlCase{"ControlStatic", "CONTROL \"a\", 1, \"Static\", SS_ETCHEDHORZ, 1, 1, 1, 1", 0x50000010, 0,
                    "Static"},
        ControlCase{"ControlStaticCapitals", "CONTROL \"a\", 1, \"STATIC\", NOT WS_VISIBLE, 1, 1, 1, 1", 0x40000000, 0,
                    "Static"},
        ControlCase{"ControlButtonSmall", "CONTROL \"a\", 1, \"button\", 0, 1, 1, 1, 1", 0x50000000, 0, "Button"},
        ControlCase{"ControlProgress",
                    "CONTROL \"a\", 1, \"msctls_progress32\", PBS_SMOOTH | WS_BORDER, 1, 1, 1, 1, 0x200", 0x50800001,
                    0x200, "msctls_progress32"}),
    [](const ::testing::TestParamInfo<ControlCase>& info) { return std::string(info.param.name); });

// One dialog without controls. The font fields hold what the parsed template must contain, which
// is not always what the FONT line says: a later style can take the font away again.
struct DialogCase {
  const char* name;
  const char* head;  // statement and options up to BEGIN
  DWORD style;
  const char* fontName;
  int fontWeight, fontItalic, fontCharset;
  // True for DIALOGEX, false for the older DIALOG.
  bool extended;
};

void PrintTo(const DialogCase& c, std::ostream* out) { *out << c.head; }

class DialogStyleTest : public ::testing::TestWithParam<DialogCase> {};

TEST_P(DialogStyleTest, AsWindresWritesIt) {
  const sim::ResourceScript script = Parse(std::string(GetParam().head) + "\nBEGIN\nEND\n");
  const sim::DialogTemplate* dialog = script.Dialog(100);
  // Fatal, as everything below reads through this pointer.
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->style, GetParam().style) << std::hex << dialog->style;
  EXPECT_EQ(dialog->fontName, GetParam().fontName);
  // Compared as one list, so a failure shows weight, italic and charset together. The outer
  // parentheses are needed: the preprocessor would otherwise split the macro's arguments at the
  // commas inside the braces.
  EXPECT_EQ((std::vector<int>{dialog->fontWeight, dialog->fontItalic, dialog->fontCharset}),
            (std::vector<int>{GetParam().fontWeight, GetParam().fontItalic, GetParam().fontCharset}));
  EXPECT_EQ(dialog->extended, GetParam().extended);
}

// Without STYLE a dialog gets WS_POPUP 0x80000000 + WS_BORDER 0x00800000 + WS_SYSMENU 0x00080000 =
// 0x80880000. The first STYLE replaces that default, a second one adds to it: WS_POPUP, then
// WS_CHILD, gives 0xC0000000. CAPTION adds WS_CAPTION 0x00C00000 and FONT adds DS_SETFONT 0x40,
// and a later NOT takes either back; without DS_SETFONT no font is kept at all. A charset left out
// becomes 1 in a DIALOGEX, while a plain DIALOG keeps 0.
INSTANTIATE_TEST_SUITE_P(
    Options, DialogStyleTest,
    ::testing::Values(
        DialogCase{"NoStyle", "100 DIALOGEX 0, 0, 9, 9", 0x80880000, "", 0, 0, 0, true},
        DialogCase{"CaptionAfterStyle", "100 DIALOGEX 0, 0, 9, 9\nSTYLE WS_POPUP\nCAPTION \"c\"", 0x80C00000, "", 0, 0,
                   0, true},
        DialogCase{"CaptionTakenBackByStyle", "100 DIALOGEX 0, 0, 9, 9\nCAPTION \"c\"\nSTYLE WS_POPUP | NOT WS_CAPTION",
                   0x80000000, "", 0, 0, 0, true},
        DialogCase{"FontTakenBackByStyle",
                   "100 DIALOGEX 0, 0, 9, 9\nFONT 9, \"X\", 700, 1\nSTYLE WS_POPUP | NOT DS_SETFONT", 0x80000000, "", 0,
                   0, 0, true},
        DialogCase{"StylesAddUp", "100 DIALOGEX 0, 0, 9, 9\nSTYLE WS_POPUP\nSTYLE WS_CHILD", 0xC0000000, "", 0, 0, 0,
                   true},
        DialogCase{"ShortFontHasCharset1", "100 DIALOGEX 0, 0, 9, 9\nFONT 9, \"X\"", 0x80880040, "X", 0, 0, 1, true},
        DialogCase{"FontWithWeight", "100 DIALOGEX 0, 0, 9, 9\nSTYLE WS_POPUP\nFONT 9, \"X\", 700", 0x80000040, "X",
                   700, 0, 1, true},
        DialogCase{"FullFont", "100 DIALOGEX 0, 0, 9, 9\nSTYLE WS_POPUP | DS_SETFONT\nFONT 9, \"X\", 400, 1, 0",
                   0x80000040, "X", 400, 1, 0, true},
        DialogCase{"PlainDialogKeepsNoFontExtras", "100 DIALOG 0, 0, 9, 9\nSTYLE WS_POPUP\nFONT 9, \"X\"", 0x80000040,
                   "X", 0, 0, 0, false}),
    [](const ::testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.name); });

// LANGUAGE works from where it stands onward: the dialog above it stays at 0. The other value is
// the sublanguage shifted left by 10 bits plus the primary language: (1 << 10) + 0x07 = 0x0407.
TEST(ResourceScriptTest, DialogsTakeTheLanguageBeforeThem) {
  const sim::ResourceScript script = Parse(
      "100 DIALOGEX 0, 0, 9, 9\nBEGIN\nEND\n"
      "LANGUAGE LANG_GERMAN, SUBLANG_GERMAN\n"
      "101 DIALOGEX 0, 0, 9, 9\nBEGIN\nEND\n");
  ASSERT_EQ(script.dialogs.size(), 2u);
  EXPECT_EQ(script.Dialog(100)->language, 0);
  EXPECT_EQ(script.Dialog(101)->language, 0x0407);
}

// A number where the quoted text would stand goes into imageId and leaves the text empty, so the
// two are never mixed up.
TEST(ResourceScriptTest, ControlTextMayBeAResourceId) {
  const sim::ResourceScript script =
      Parse("100 DIALOGEX 0, 0, 9, 9\nBEGIN\n    CONTROL 130, 1, \"Static\", SS_BITMAP, 1, 1, 1, 1\nEND\n");
  ASSERT_NE(script.Dialog(100), nullptr);
  // at() throws if the control was not read, where an index would run past the end of an empty
  // list.
  EXPECT_EQ(script.Dialog(100)->controls.at(0).imageId, 130);
  EXPECT_EQ(script.Dialog(100)->controls.at(0).text, "");
}

TEST(ResourceScriptTest, UnknownStatementNamesItsLine) {
  try {
    // A statement the reader does not know must stop it with an error. Were it skipped, the dialog
    // would silently lack a control.
    Parse("100 DIALOGEX 0, 0, 9, 9\nBEGIN\n    GROUPBOX \"a\", 1, 1, 1, 1, 1\nEND\n");
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find(".rc:5: unknown control statement GROUPBOX"), std::string::npos)
        << error.what();
  }
}

}  // namespace
