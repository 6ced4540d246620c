// Start-up of Pelmora: the notice dialog's preparation of folders and state
// file, and the main dialog's first state.
#include "NativePaths.h"
#include "PelmoraRun.h"
#include "SimTest.h"

#include <string>
#include <vector>

namespace {

using sim::DialogUser;
using sim::Platform;

std::string KindName(const ::testing::TestParamInfo<Platform>& info) {
  return info.param == Platform::Windows32 ? "Windows32" : "Windows64";
}

class StartupTest : public SimTest {
 protected:
  void LayDataFolder() { machine.AddFolder(native::kDataFolder); }
  void LayLogonFolders() {
    machine.AddFolder(native::kInfo);
    machine.AddFolder(native::kBackgrounds);
  }
};

// What the start finds, and what the notice leaves in the state file and the
// main dialog makes of it.
struct StartCase {
  const char* name;
  bool dataFolder;
  bool activeImage;
  bool firstImageCopy;
  const char* stateFileBefore;  // nullptr: none
  bool stateFileWritable;
  const char* stateFileAfter;  // nullptr: none
  int firstImageSaved;
  bool stockEnabled;
  bool firstEnabled;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class RestoreButtonsTest : public StartupTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(RestoreButtonsTest, FollowActiveImageAndStateFile) {
  const StartCase& c = GetParam();
  if (c.dataFolder) LayDataFolder();
  LayLogonFolders();
  if (c.activeImage) machine.AddFile(native::kActiveImage, "active");
  if (c.firstImageCopy) machine.AddFile(native::kFirstImageCopy, "first");
  if (c.stateFileBefore) machine.AddFile(native::kStateFile, c.stateFileBefore);
  if (!c.stateFileWritable) machine.Fail(sim::Op::WriteTextFile, native::kStateFile);

  ScriptAcknowledgedStart(machine, [&](DialogUser& main) {
    EXPECT_EQ(PelmoraDlgProbe::FirstImageSaved(main), c.firstImageSaved);
    EXPECT_EQ(main.Enabled(IDC_RESTORE_STOCK), c.stockEnabled);
    EXPECT_EQ(main.Enabled(IDC_RESTORE_FIRST), c.firstEnabled);
    // Every other button keeps its template state.
    for (int id : {IDOK, IDC_CHOOSE_IMAGE, IDC_HELP_FIRST, IDC_HELP_STOCK, IDC_LOGO}) {
      EXPECT_TRUE(main.Visible(id) && main.Enabled(id)) << id;
    }
    EXPECT_FALSE(main.Visible(IDCANCEL));
    EXPECT_FALSE(main.Visible(IDC_IMAGE_STATIC));
  });
  sim::RunProgram();

  EXPECT_EQ(machine.Exists(native::kDataFolder), c.dataFolder);
  EXPECT_EQ(machine.Exists(native::kStateFile), c.stateFileAfter != nullptr);
  if (c.stateFileAfter) EXPECT_EQ(machine.Read(native::kStateFile), c.stateFileAfter);
  // The first-image copy is neither moved nor changed.
  if (c.firstImageCopy) EXPECT_EQ(machine.Read(native::kFirstImageCopy), "first");
}

INSTANTIATE_TEST_SUITE_P(
    Table, RestoreButtonsTest,
    ::testing::Values(
        //        name                               data   active first  before   writable after    saved stock  first
        StartCase{"ActiveWithFirstCopy",             true,  true,  true,  nullptr, true,    "1",     1,    true,  true},
        StartCase{"ActiveNoFirstCopy",               true,  true,  false, nullptr, true,    "0",     0,    true,  false},
        StartCase{"NoActiveWithFirstCopy",           true,  false, true,  nullptr, true,    "1",     1,    true,  true},
        StartCase{"NoActiveNoFirstCopy",             true,  false, false, nullptr, true,    "0",     0,    false, false},
        // Another number changes no restore button: the stock button follows
        // the missing active image, the first-image button keeps its template state.
        StartCase{"UnwritableStateFileHoldingSeven", true,  false, false, "7",     false,   "7",     7,    false, true},
        // Without the data folder the state file is neither written nor read.
        StartCase{"NoDataFolder",                    false, false, false, nullptr, true,    nullptr, 0,    false, false}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

TEST_F(StartupTest, MainDialogShowsTheScreenResolution) {
  machine.Reset(Platform::Windows64Wow64, 1920, 1080);
  LayDataFolder();
  ScriptAcknowledgedStart(machine, [](DialogUser& main) {
    EXPECT_EQ(main.Text(IDC_RESOLUTION), "1920 x 1080");
    EXPECT_EQ(main.Text(IDC_IMAGE_STATIC), "");
  });
  sim::RunProgram();
}

TEST_F(StartupTest, MainDialogSetsItsIconsAndHidesTheProgressBar) {
  LayDataFolder();
  ScriptAcknowledgedStart(machine, [this](DialogUser& main) {
    EXPECT_EQ(machine.ResourceIdOf(machine.DialogIcon(main.Window(), true)), IDR_MAINFRAME);
    EXPECT_EQ(machine.ResourceIdOf(machine.DialogIcon(main.Window(), false)), IDR_MAINFRAME);
    EXPECT_FALSE(main.Visible(IDC_PROGRESS));
    EXPECT_TRUE(main.IsVisible());
  });
  sim::RunProgram();
}

// The notice is modal over the main dialog, which is still hidden and
// disabled while it shows.
TEST_F(StartupTest, NoticeIsOwnedByTheHiddenMainDialog) {
  LayDataFolder();
  HWND owner = nullptr;
  machine.OnDialog(kNoticeCaption, [&](DialogUser& notice) {
    EXPECT_TRUE(notice.IsVisible());
    owner = ::GetParent(notice.Window());  // a popup's owner
    char caption[64] = "";
    ::GetWindowTextA(owner, caption, sizeof(caption));
    EXPECT_STREQ(caption, "Pelmora");
    EXPECT_FALSE(::IsWindowVisible(owner));
    EXPECT_FALSE(::IsWindowEnabled(owner));
    AcknowledgeNotice(notice);
  });
  machine.OnDialog(kMainCaption, [&](DialogUser& main) {
    EXPECT_EQ(main.Window(), owner);
    EXPECT_TRUE(::IsWindowEnabled(main.Window()));
    main.Click(IDOK);
  });
  sim::RunProgram();
}

TEST_F(StartupTest, BeendenEndsTheProgramWithoutWritingAnything) {
  LayDataFolder();
  LayLogonFolders();
  machine.AddFile(native::kActiveImage, "active");
  ScriptAcknowledgedStart(machine, [](DialogUser&) {});
  sim::RunProgram();

  EXPECT_TRUE(machine.RegistryCalls().empty());
  EXPECT_TRUE(machine.FileOperations().empty());
  EXPECT_TRUE(machine.ProgramStarts().empty());
  EXPECT_TRUE(machine.MessageBoxes().empty());
  EXPECT_EQ(machine.Read(native::kActiveImage), "active");
}

// A notice that ends otherwise than with "Weiter..." (Escape reaches the
// dialog manager even with its Cancel button hidden).
class NoticeCancelledTest : public StartupTest, public ::testing::WithParamInterface<Platform> {};

TEST_P(NoticeCancelledTest, MainDialogStillTakesTheDetectedSystemKind) {
  machine.Reset(GetParam());
  LayDataFolder();
  machine.OnDialog(kNoticeCaption, [](DialogUser& notice) { notice.PressEscape(); });
  machine.OnDialog(kMainCaption, [this](DialogUser& main) {
    EXPECT_EQ(PelmoraDlgProbe::Is32BitWindows(main), GetParam() != Platform::Windows64Wow64);
    // No active image, yet the stock button keeps its template state.
    EXPECT_TRUE(main.Enabled(IDC_RESTORE_STOCK));
    EXPECT_FALSE(main.Enabled(IDC_RESTORE_FIRST));
    EXPECT_EQ(main.Text(IDC_RESOLUTION), "1366 x 768");
    main.Click(IDOK);
  });
  sim::RunProgram();
  EXPECT_EQ(machine.Read(native::kStateFile), "0");
}

INSTANTIATE_TEST_SUITE_P(BothKinds, NoticeCancelledTest,
                         ::testing::Values(Platform::Windows32, Platform::Windows64Wow64), KindName);

// Folder preparation on both kinds of Windows: the program names its own
// form of each path, and the folders land in the native system folder.
class FolderPreparationTest : public StartupTest, public ::testing::WithParamInterface<Platform> {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    machine.Reset(GetParam());
    LayDataFolder();
  }
  std::string Root() const {
    return GetParam() == Platform::Windows32 ? "C:\\Windows\\System32\\" : "C:\\Windows\\SysNative\\";
  }
};

TEST_P(FolderPreparationTest, CreatesInfoThenBackgroundsInTheNativeSystemFolder) {
  ScriptAcknowledgedStart(machine, [](DialogUser&) {});
  sim::RunProgram();

  EXPECT_EQ(machine.CreatedFolders(), (std::vector<std::string>{native::kInfo, native::kBackgrounds}));
  EXPECT_EQ(machine.Read(native::kStateFile), "0");
  for (const std::string& path : machine.PathsUsed()) {
    const bool systemPath = path.rfind("C:\\Windows\\", 0) == 0;
    if (systemPath) EXPECT_EQ(path.rfind(Root(), 0), 0u) << path;
    if (!systemPath) EXPECT_EQ(path.rfind(native::kDataFolder, 0), 0u) << path;
  }
}

TEST_P(FolderPreparationTest, ExistingFoldersAreNeitherCreatedNorWaitedFor) {
  LayLogonFolders();
  ScriptAcknowledgedStart(machine, [](DialogUser&) {});
  sim::RunProgram();

  EXPECT_TRUE(machine.CreatedFolders().empty());
  EXPECT_TRUE(machine.Sleeps().empty());
}

TEST_P(FolderPreparationTest, WaitsInStepsOf100msForASlowFolder) {
  machine.Delay(sim::Op::CreateDirectory, native::kBackgrounds, 3);
  ScriptAcknowledgedStart(machine, [](DialogUser&) {});
  sim::RunProgram();

  EXPECT_EQ(machine.Sleeps(), (std::vector<DWORD>{100, 100, 100}));
  EXPECT_TRUE(machine.IsFolder(native::kBackgrounds));
  EXPECT_EQ(machine.Read(native::kStateFile), "0");
}

INSTANTIATE_TEST_SUITE_P(BothKinds, FolderPreparationTest,
                         ::testing::Values(Platform::Windows32, Platform::Windows64Wow64), KindName);

// A folder that never appears: a bounded wait, a message that names it, and
// an end without the main dialog.
struct MissingFolderCase {
  const char* name;
  void (*lay)(sim::Machine&);
  const char* shownLine;
};

class MissingFolderTest : public StartupTest, public ::testing::WithParamInterface<MissingFolderCase> {};

TEST_P(MissingFolderTest, ToldToTheUserAndTheProgramEnds) {
  LayDataFolder();
  GetParam().lay(machine);
  // Padded as every box: the path line too.
  const std::string text = std::string("Der Ordner                                          \n") + GetParam().shownLine +
      "konnte nicht angelegt werden.                       \n"
      "                                                    \n"
      "Vielleicht liegt dort oder auf dem Weg dorthin eine \n"
      "Datei, wo ein Ordner sein sollte. Bitte entfernen   \n"
      "Sie diese Datei und starten Sie Pelmora noch einmal.\n"
      "                                                    \n"
      "Pelmora wird beendet.                               \n";
  machine.ExpectMessageBox(text, "Fehler...", MB_OK | MB_ICONERROR, IDOK);
  // No dialog is scripted: showing the notice or the main dialog fails the test.
  sim::RunProgram();

  // A few seconds: long enough for a slow disk, short enough not to look hung.
  EXPECT_GE(machine.Now(), 2000u);
  EXPECT_LE(machine.Now(), 5000u);
  EXPECT_FALSE(machine.Exists(native::kStateFile));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MissingFolderTest,
    ::testing::Values(
        MissingFolderCase{"NoRights", [](sim::Machine& m) { m.Fail(sim::Op::CreateDirectory, native::kInfo); },
                          "C:\\Windows\\System32\\oobe\\info                       \n"},
        MissingFolderCase{"FileInTheWay", [](sim::Machine& m) { m.AddFile(native::kInfo, "not a folder"); },
                          "C:\\Windows\\System32\\oobe\\info\\backgrounds           \n"}),
    [](const ::testing::TestParamInfo<MissingFolderCase>& info) { return std::string(info.param.name); });

}  // namespace
