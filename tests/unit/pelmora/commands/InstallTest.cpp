// "Bild auswählen...": the four file sequences, the size limit, and every way
// out that must leave the logon-background folder as it was.
#include "CommandTest.h"
#include "CommandTexts.h"

namespace commands {
namespace {

using commands::operator<<;  // table rows print as their names

struct InstallCase {
  const char* name;
  bool active;
  bool firstCopy;
  std::vector<std::string> filesAfter;
  std::vector<std::string> operations;  // "{bg}" stands for the program's backgrounds folder
  int firstImageSaved;
  bool stockEnabled;
  bool firstEnabled;
  bool slowCopyPollOn64;
};

const InstallCase kInstallCases[] = {
    {"A_ActiveAndFirstCopy", true, true, {"Defaultxxx.jpg=F", "backgroundDefault.jpg=NEW"},
     // The discarded image leaves its name by a rename, once its successor
     // is in the folder, and goes only once the successor has the name.
     {"write {bg}\\Urlaub.jpg", "rename {bg}\\backgroundDefault.jpg -> {bg}\\Pelmora-Vorher-1.tmp",
      "rename {bg}\\Urlaub.jpg -> {bg}\\backgroundDefault.jpg", "delete {bg}\\Pelmora-Vorher-1.tmp"},
     1, true, true, false},
    {"B_FirstCopyOnly", false, true, {"Defaultxxx.jpg=F", "backgroundDefault.jpg=NEW"},
     {"write {bg}\\Urlaub.jpg", "rename {bg}\\Urlaub.jpg -> {bg}\\backgroundDefault.jpg"},
     // A custom image is active with the switch at 1: the stock command has work.
     1, true, true, true},
    {"C_ActiveOnly", true, false, {"Defaultxxx.jpg=X", "backgroundDefault.jpg=NEW"},
     // The copy goes in first: a copy that fails leaves the active image in place.
     {"write {bg}\\Urlaub.jpg", "rename {bg}\\backgroundDefault.jpg -> {bg}\\Defaultxxx.jpg",
      "rename {bg}\\Urlaub.jpg -> {bg}\\backgroundDefault.jpg"},
     1, true, true, false},
    {"D_Neither", false, false, {"backgroundDefault.jpg=NEW"},
     {"write {bg}\\Urlaub.jpg", "rename {bg}\\Urlaub.jpg -> {bg}\\backgroundDefault.jpg"},
     0, true, false, false},
};

class InstallCaseTest : public KindAndCaseTest<InstallCase> {
 protected:
  const InstallCase& Case() const { return std::get<1>(GetParam()); }
};

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

TEST_P(InstallCaseTest, LeavesItsFilesButtonsAndSwitch) {
  const InstallCase& c = Case();
  LayRow(c.active, c.firstCopy);
  machine.AddFile(kChosen, Jpeg("NEW"));
  // The copy shows only at the third test, so that its poll interval shows.
  machine.Delay(Op::WriteFile, std::string(native::kBackgrounds) + "\\Urlaub.jpg", 2);
  ScriptInstall(kChosen);

  Run([&](DialogUser& main) {
    main.Click(IDC_CHOOSE_IMAGE);
    EXPECT_EQ(FirstImageSaved(main), c.firstImageSaved);
    EXPECT_EQ(main.Enabled(IDC_RESTORE_STOCK), c.stockEnabled);
    EXPECT_EQ(main.Enabled(IDC_RESTORE_FIRST), c.firstEnabled);
    for (int id : {IDOK, IDC_RESTORE_STOCK, IDC_RESTORE_FIRST, IDC_CHOOSE_IMAGE, IDC_HELP_FIRST, IDC_HELP_STOCK}) {
      EXPECT_TRUE(main.Visible(id)) << id;
    }
  });

  EXPECT_EQ(Backgrounds(), c.filesAfter);
  EXPECT_EQ(machine.Read(kChosen), Jpeg("NEW"));  // the chosen file stays where it was
  EXPECT_EQ(Switch(), 1u);
  std::vector<std::string> expected;
  for (const std::string& operation : c.operations) {
    expected.push_back(Replace(operation, "{bg}", Root() + "\\oobe\\info\\backgrounds"));
  }
  EXPECT_EQ(FileEvents(), expected);
  const std::vector<DWORD> polls = Polls();
  const DWORD interval = c.slowCopyPollOn64 && !Is32() ? 1000 : 100;
  EXPECT_EQ(polls, (std::vector<DWORD>{interval, interval}));
}

INSTANTIATE_TEST_SUITE_P(Cases, InstallCaseTest,
                         ::testing::Combine(kBothKinds, ::testing::ValuesIn(kInstallCases)),
                         KindAndCaseName());

class InstallTest : public CommandTest {};

// The chosen file's checked bytes are written, not copied by the shell.
// Shell operations: one path per list, ended by two zeros; quiet flags for
// deletes, none for renames; no owner window, no other field.
TEST_P(InstallTest, ShellOperationsCarryExactlyTheirFlags) {
  LayImages("X", "F");
  machine.AddFile(kChosen, Jpeg("NEW"));
  ScriptInstall(kChosen);
  Run([](DialogUser& main) { main.Click(IDC_CHOOSE_IMAGE); });

  // The shape files' operations are ShapeTest.cpp's.
  std::vector<sim::FileOperation> operations;
  for (const sim::FileOperation& operation : machine.FileOperations()) {
    if (!IsShapeOperation(operation)) operations.push_back(operation);
  }
  // The image before moved aside, the copy renamed into place, the image before deleted.
  ASSERT_EQ(operations.size(), 3u);
  for (int i : {0, 1}) {
    EXPECT_EQ(operations[i].func, static_cast<UINT>(FO_RENAME));
    EXPECT_EQ(operations[i].flags, 0);
  }
  EXPECT_EQ(operations[2].func, static_cast<UINT>(FO_DELETE));
  EXPECT_TRUE(operations[2].toIsNull);
  EXPECT_EQ(operations[2].flags, 0x0414);
  for (const sim::FileOperation& operation : operations) {
    EXPECT_EQ(operation.hwnd, nullptr);
    EXPECT_TRUE(operation.otherFieldsZero);
  }
  std::vector<std::string> writes;
  for (const std::string& write : Events("write")) {
    if (!IsShapeEvent(write)) writes.push_back(write);
  }
  EXPECT_EQ(writes, std::vector<std::string>{"write " + Root() + "\\oobe\\info\\backgrounds\\Urlaub.jpg"});
}

TEST_P(InstallTest, FileDialogAsksForJpegFilesOverTheMainDialog) {
  machine.AnswerFileDialog(std::nullopt);
  HWND mainWindow = nullptr;
  Run([&](DialogUser& main) {
    mainWindow = main.Window();
    main.Click(IDC_CHOOSE_IMAGE);
  });
  ASSERT_EQ(machine.FileDialogs().size(), 1u);
  const sim::FileDialogCall& dialog = machine.FileDialogs()[0];
  EXPECT_EQ(dialog.title, "Hintergrundbild ausw\344hlen...");
  EXPECT_EQ(dialog.filter, std::string("Bild-Dateien (*.jpg)\0*.jpg\0", 27));
  EXPECT_EQ(dialog.flags & (OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST),
            static_cast<DWORD>(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT));
  EXPECT_FALSE(dialog.defaultExtensionGiven);
  EXPECT_FALSE(dialog.initialFileGiven);
  EXPECT_EQ(dialog.owner, mainWindow);
}

// A second install in the same run takes case C after case D: the image that
// D installed becomes the first-image copy.
TEST_P(InstallTest, CaseDThenCaseCKeepsTheFirstInstalledImage) {
  machine.AddFile(kChosen, Jpeg("ONE"));
  machine.AddFile(std::string(kPictures) + "\\Berge.jpg", Jpeg("TWO"));
  ScriptInstall(kChosen);
  ScriptInstall(std::string(kPictures) + "\\Berge.jpg");
  Run([](DialogUser& main) {
    main.Click(IDC_CHOOSE_IMAGE);
    EXPECT_EQ(FirstImageSaved(main), 0);
    main.Click(IDC_CHOOSE_IMAGE);
    EXPECT_EQ(FirstImageSaved(main), 1);
    EXPECT_TRUE(main.Enabled(IDC_RESTORE_FIRST));
  });
  EXPECT_EQ(Backgrounds(), (std::vector<std::string>{"Defaultxxx.jpg=ONE", "backgroundDefault.jpg=TWO"}));
}

INSTANTIATE_TEST_SUITE_P(BothKinds, InstallTest, kBothKinds, KindName);

}  // namespace
}  // namespace commands
