// What Pelmora trusts: a data folder that only administrators can change,
// files of its own replaced rather than written through links, and one
// command at a time per machine. Dialog and command line, on both kinds.
#include "cli/CommandLineTest.h"
#include "storage/StateFile.h"

#include <string>
#include <tuple>
#include <vector>

namespace {

using commands::Jpeg;
using commands::kChosen;
using commands::kPlaceholder;
using commands::kTesmar1;
using sim::Platform;

constexpr const char* kVictim = "C:\\Users\\Anna\\Dokumente\\wichtig.txt";
constexpr const char* kPlanted = "C:\\Users\\Anna\\Geplant";

constexpr const char* kUnsafeText =
    "Der Datenordner                                       \n"
    "C:\\ProgramData\\Bild Windows-Dovuzovaz ZORVAN          \n"
    "ist nicht sicher: Er geh\366rt nicht den Administratoren,\n"
    "andere Benutzer d\374rfen darin \344ndern, oder er verweist \n"
    "auf einen anderen Ort.                                \n"
    "                                                      \n"
    "Das Programm verwendet nichts aus diesem Ordner.      \n"
    "Bitte installieren Sie das Programm neu.              \n"
    "                                                      \n"
    "Das Programm wird beendet.                            \n";
constexpr const char* kBusyEndingText =
    "Ein anderes Pelmora arbeitet gerade an den          \n"
    "Hintergrundbildern, zum Beispiel ein Aufruf \374ber die\n"
    "Befehlszeile. Es wurde nichts ge\344ndert.             \n"
    "                                                    \n"
    "Das Programm wird beendet.                          \n";
constexpr const char* kBusyText =
    "Ein anderes Pelmora arbeitet gerade an den          \n"
    "Hintergrundbildern, zum Beispiel ein Aufruf \374ber die\n"
    "Befehlszeile. Es wurde nichts ge\344ndert.             \n"
    "                                                    \n"
    "Versuchen Sie es bitte gleich noch einmal.          \n";

// --- an unsafe data folder ---------------------------------------------------

struct UnsafeCase {
  const char* name;
  void (*lay)(sim::Machine&);
  const char* box;  // the command line's result box
};

// A folder that an ordinary user made or may change; a planted switch
// program lies in it either way.
const UnsafeCase kUnsafeCases[] = {
    {"ForeignOwner", [](sim::Machine& m) { m.SetFileSecurity(native::kDataFolder, true, false); },
     "Datenordner nicht sicher.                                    \n"
     "Der Datenordner geh\366rt nicht SYSTEM oder den Administratoren.\n"
     "                                                             \n"
     "R\374ckgabewert 13                                              \n"},
    {"OthersMayWrite", [](sim::Machine& m) { m.SetFileSecurity(native::kDataFolder, false, true); },
     "Datenordner nicht sicher.                    \n"
     "Andere Benutzer d\374rfen im Datenordner \344ndern.\n"
     "                                             \n"
     "R\374ckgabewert 13                              \n"},
    {"Link", [](sim::Machine& m) {
       m.AddFolder(kPlanted);
       m.MakeLink(native::kDataFolder, kPlanted, true);
     },
     "Datenordner nicht sicher.                      \n"
     "Der Datenordner verweist auf einen anderen Ort.\n"
     "                                               \n"
     "R\374ckgabewert 13                                \n"},
};

class UnsafeDataFolderTest : public cli::KindAndRowTest<UnsafeCase> {
 protected:
  void SetUp() override {
    cli::KindAndRowTest<UnsafeCase>::SetUp();
    LayImages("X", std::nullopt);
    machine.AddFile(kChosen, Jpeg("NEW"));
    std::get<1>(GetParam()).lay(machine);
  }

  // Nothing in the data folder was written, read or started, and nothing
  // else changed.
  void ExpectNothingUsed() {
    const std::string inside = std::string(native::kDataFolder) + "\\";
    for (const std::string& path : machine.PathsUsed()) EXPECT_NE(path.rfind(inside, 0), 0u) << path;
    EXPECT_FALSE(machine.Exists(native::kStateFile));
    EXPECT_FALSE(machine.Exists(cli::kRecord));
    EXPECT_TRUE(machine.ProgramStarts().empty());
    EXPECT_TRUE(machine.FileOperations().empty());
    EXPECT_TRUE(machine.CreatedFolders().empty());
    EXPECT_EQ(Backgrounds(), std::vector<std::string>{"backgroundDefault.jpg=X"});
    EXPECT_EQ(Switch(), std::nullopt);
    EXPECT_FALSE(machine.MachineLockHeld());
  }
};

TEST_P(UnsafeDataFolderTest, CommandLineEndsWith13AndUsesNothing) {
  for (const char* command : {"/install", "/restore-stock", "/restore-first", "/status"}) {
    std::vector<std::string> arguments{command};
    if (std::string(command) == "/install") arguments.push_back(kChosen);
    arguments.push_back("/quiet");
    machine.SetCommandLine(arguments);
    EXPECT_EQ(sim::RunProgram(), 13) << command;
  }
  ExpectNoWindowAndNoRestart();
  ExpectNothingUsed();
}

TEST_P(UnsafeDataFolderTest, CommandLineBoxSaysWhy) {
  machine.ExpectMessageBox(std::get<1>(GetParam()).box, cli::kResultCaption, cli::kError, IDOK);
  EXPECT_EQ(RunWith({"/restore-stock"}), 13);
  ExpectNothingUsed();
}

TEST_P(UnsafeDataFolderTest, DialogSaysSoAndEnds) {
  machine.ExpectMessageBox(kUnsafeText, "Fehler...", MB_OK | MB_ICONERROR, IDOK);
  // No dialog is scripted: showing the notice or the main dialog fails the test.
  sim::RunProgram();
  ExpectNothingUsed();
}

INSTANTIATE_TEST_SUITE_P(Table, UnsafeDataFolderTest, ::testing::Combine(commands::kBothKinds, ::testing::ValuesIn(kUnsafeCases)),
                         commands::KindAndCaseName());

// The data folder itself is fine, but a file in it is not: a switch
// program or placeholder that others could have changed is not used.
class UnsafeFileTest : public cli::CommandLineTest {};

TEST_P(UnsafeFileTest, SwitchProgramOthersMayChangeIsNotStarted) {
  if (Is32()) GTEST_SKIP() << "32-bit Windows sets the switch without a program";
  LayImages("X", std::nullopt);
  machine.AddFile(kChosen, Jpeg("NEW"));
  machine.SetFileSecurity(kTesmar1, false, true);
  EXPECT_EQ(RunWith({"/install", kChosen, "/quiet"}), 8);
  EXPECT_TRUE(machine.ProgramStarts().empty());
  EXPECT_EQ(Switch(), std::nullopt);
}

TEST_P(UnsafeFileTest, PlaceholderThatIsALinkIsNotCopied) {
  LayImages("X", std::nullopt);
  machine.AddFile(kVictim, "geheim");
  machine.Remove(kPlaceholder);
  machine.MakeLink(kPlaceholder, kVictim, true);
  EXPECT_EQ(RunWith({"/restore-stock", "/quiet"}), 0);
  EXPECT_EQ(Backgrounds(), std::vector<std::string>{"Defaultxxx.jpg=X"});
}

INSTANTIATE_TEST_SUITE_P(BothKinds, UnsafeFileTest, commands::kBothKinds, commands::KindName);

// --- files of our own: replaced, never written through -----------------------

struct LinkCase {
  const char* name;
  const char* file;  // the state file or the record
  bool symbolic;     // a symbolic link; otherwise a further hard link
};

const LinkCase kLinkCases[] = {
    {"StateFileSymbolic", native::kStateFile, true},
    {"StateFileHardLink", native::kStateFile, false},
    {"RecordSymbolic", cli::kRecord, true},
    {"RecordHardLink", cli::kRecord, false},
};

class PlantedLinkTest : public cli::KindAndRowTest<LinkCase> {
 protected:
  void SetUp() override {
    cli::KindAndRowTest<LinkCase>::SetUp();
    LayImages("X", "F");
    machine.AddFolder("C:\\Users\\Anna\\Dokumente");
    machine.AddFile(kVictim, "1\tgeheim\n");
    machine.MakeLink(std::get<1>(GetParam()).file, kVictim, std::get<1>(GetParam()).symbolic);
  }
};

TEST_P(PlantedLinkTest, CommandLineReplacesTheNameAndLeavesTheVictim) {
  EXPECT_EQ(RunWith({"/restore-stock", "/quiet"}), 0);
  EXPECT_EQ(machine.Read(kVictim), "1\tgeheim\n");
  EXPECT_EQ(machine.Read(native::kStateFile), "1");
  // The record holds this run's line only: nothing of the victim was read into it.
  EXPECT_EQ(RecordLines(), std::vector<std::string>{"/restore-stock /quiet\t-\t0\tErledigt\t-"});
}

TEST_P(PlantedLinkTest, StartOfTheDialogReplacesTheStateFile) {
  machine.OnDialog(kNoticeCaption, AcknowledgeNotice);
  machine.OnDialog(kMainCaption, [](sim::DialogUser& main) { main.Click(IDOK); });
  sim::RunProgram();
  EXPECT_EQ(machine.Read(kVictim), "1\tgeheim\n");
  if (std::string(std::get<1>(GetParam()).file) == native::kStateFile) {
    EXPECT_EQ(machine.Read(native::kStateFile), "1");
  }
}

INSTANTIATE_TEST_SUITE_P(Table, PlantedLinkTest, ::testing::Combine(commands::kBothKinds, ::testing::ValuesIn(kLinkCases)),
                         commands::KindAndCaseName());

// A state file that is a link to a file saying "1" is not believed.
class StateFileLinkReadTest : public commands::CommandTest {};

TEST_P(StateFileLinkReadTest, LinkedStateFileIsNotRead) {
  machine.AddFile(kVictim, "1");
  machine.MakeLink(native::kStateFile, kVictim, true);
  int value = 5;
  ReadStateFile(value);
  EXPECT_EQ(value, 5);
}

INSTANTIATE_TEST_SUITE_P(BothKinds, StateFileLinkReadTest, commands::kBothKinds, commands::KindName);

// --- one command at a time -----------------------------------------------------

class CommandLockTest : public cli::CommandLineTest {
 protected:
  void SetUp() override {
    cli::CommandLineTest::SetUp();
    LayImages("FIRST", std::nullopt);
    machine.AddFile(kChosen, Jpeg("NEW"));
  }

  // The lock's events in order, and where the first and last file step came.
  std::vector<std::string> LockEvents() const {
    std::vector<std::string> events;
    for (const std::string& event : machine.Events()) {
      if (event.rfind("lock", 0) == 0 || event == "unlock") events.push_back(event);
    }
    return events;
  }
  size_t IndexOf(const std::string& prefix, bool last = false) const {
    const std::vector<std::string>& events = machine.Events();
    size_t found = events.size();
    for (size_t i = 0; i < events.size(); ++i) {
      if (events[i].rfind(prefix, 0) == 0) {
        found = i;
        if (!last) break;
      }
    }
    return found;
  }
};

TEST_P(CommandLockTest, CommandLineWaitsForTheOtherThenWorksUnderTheLock) {
  machine.HoldMachineLock(3);
  EXPECT_EQ(RunWith({"/install", kChosen, "/quiet"}), 0);
  EXPECT_EQ(LockEvents(), (std::vector<std::string>{"lock busy", "lock busy", "lock busy",
                                                    "lock " + Root() + "\\oobe\\Pelmora.lock", "unlock"}));
  // From before the first file step to after the record line.
  ASSERT_LT(IndexOf("write "), machine.Events().size());
  EXPECT_LT(IndexOf("lock C:"), IndexOf("write "));
  EXPECT_GT(IndexOf("unlock"), IndexOf("replace " + std::string(cli::kRecord), true));
  EXPECT_EQ(Backgrounds(), (std::vector<std::string>{"Defaultxxx.jpg=FIRST", "backgroundDefault.jpg=NEW"}));
  EXPECT_FALSE(machine.MachineLockHeld());
}

TEST_P(CommandLockTest, CommandLineRefusedAsBusyAfterHalfAMinuteWithNothingChanged) {
  machine.HoldMachineLock(-1);
  machine.ExpectMessageBox("Ein anderes Pelmora arbeitet gerade.\n"
                           "Es wurde 30 Sekunden gewartet.      \n"
                           "                                    \n"
                           "R\374ckgabewert 14                     \n",
                           cli::kResultCaption, cli::kExclamation, IDOK);
  EXPECT_EQ(RunWith({"/restore-first"}), 14);
  EXPECT_GE(machine.Now(), 30000u);
  EXPECT_LE(machine.Now(), 31000u);
  EXPECT_EQ(Backgrounds(), std::vector<std::string>{"backgroundDefault.jpg=FIRST"});
  EXPECT_FALSE(machine.Exists(native::kStateFile));
  EXPECT_FALSE(machine.Exists(cli::kRecord));
  EXPECT_TRUE(machine.FileOperations().empty());
  EXPECT_TRUE(machine.CreatedFolders().empty());
  EXPECT_EQ(Switch(), std::nullopt);
}

TEST_P(CommandLockTest, WithoutDataFolderTheLockLiesInTheSameOobeFile) {
  machine.Remove(native::kDataFolder);
  EXPECT_EQ(RunWith({"/status", "/quiet"}), 12);
  EXPECT_EQ(LockEvents(), (std::vector<std::string>{std::string("lock ") + Root() + "\\oobe\\Pelmora.lock", "unlock"}));
}

TEST_P(CommandLockTest, DialogStartRefusedAsBusyWritesNothing) {
  machine.HoldMachineLock(-1);
  machine.ExpectMessageBox(kBusyEndingText, "Hinweis...", MB_OK | MB_ICONEXCLAMATION, IDOK);
  sim::RunProgram();
  EXPECT_GE(machine.Now(), 10000u);
  EXPECT_LE(machine.Now(), 11000u);
  EXPECT_FALSE(machine.Exists(native::kStateFile));
  EXPECT_TRUE(machine.CreatedFolders().empty());
}

TEST_P(CommandLockTest, DialogCommandRefusedAsBusyThenWorksWhenReleased) {
  machine.OnDialog(kNoticeCaption, AcknowledgeNotice);
  machine.OnDialog(kMainCaption, [this](sim::DialogUser& main) {
    machine.HoldMachineLock(-1);
    machine.ExpectMessageBox(kBusyText, "Hinweis...", MB_OK | MB_ICONEXCLAMATION, IDOK);
    main.Click(IDC_RESTORE_STOCK);
    EXPECT_EQ(Backgrounds(), std::vector<std::string>{"backgroundDefault.jpg=FIRST"});
    EXPECT_EQ(Switch(), std::nullopt);
    // The other lets go after two more tries: the command waits and works.
    machine.HoldMachineLock(2);
    machine.ExpectMessageBox(commands::kStockPrompt, commands::kRestartCaption, commands::kYesNoQuestion, IDNO);
    main.Click(IDC_RESTORE_STOCK);
    EXPECT_EQ(Switch(), DWORD{0});
    EXPECT_FALSE(machine.MachineLockHeld());
    main.Click(IDOK);
  });
  sim::RunProgram();
  EXPECT_EQ(Backgrounds(), (std::vector<std::string>{"Defaultxxx.jpg=FIRST", "backgroundDefault.jpg=placeholder"}));
}

// The lock is held from the answer to the question to the switch, not while
// the user picks the file or answers the question or the restart prompt.
TEST_P(CommandLockTest, DialogInstallHoldsTheLockFromTheAnswerToTheSwitch) {
  machine.OnDialog(kNoticeCaption, AcknowledgeNotice);
  machine.OnDialog(kMainCaption, [this](sim::DialogUser& main) {
    machine.AnswerFileDialog(std::string(kChosen));
    machine.ExpectMessageBox(commands::kQuestionText, commands::kQuestionCaption, commands::kYesNoQuestion, IDYES,
                             [this] { EXPECT_FALSE(machine.MachineLockHeld()); });
    machine.ExpectMessageBox(commands::kInstallPrompt, commands::kRestartCaption, commands::kYesNoQuestion, IDNO,
                             [this] { EXPECT_FALSE(machine.MachineLockHeld()); });
    main.Click(IDC_CHOOSE_IMAGE);
    main.Click(IDOK);
  });
  sim::RunProgram();
  EXPECT_EQ(Backgrounds(), (std::vector<std::string>{"Defaultxxx.jpg=FIRST", "backgroundDefault.jpg=NEW"}));
  EXPECT_LT(IndexOf("box Hintergrundbild"), IndexOf("lock C:", true));
  EXPECT_LT(IndexOf("lock C:", true), IndexOf("write "));
  EXPECT_FALSE(machine.MachineLockHeld());
}

// The result box of a run without /quiet may stand for long: the lock is
// let go after the record line, before the box.
TEST_P(CommandLockTest, CommandLineLetsGoBeforeItsResultBox) {
  machine.ExpectMessageBox("Erledigt.                                     \n"
                           "Das Bild erscheint nach dem n\344chsten Neustart.\n"
                           "                                              \n"
                           "R\374ckgabewert 0                                \n",
                           cli::kResultCaption, cli::kInformation, IDOK,
                           [this] { EXPECT_FALSE(machine.MachineLockHeld()); });
  EXPECT_EQ(RunWith({"/install", kChosen}), 0);
  EXPECT_EQ(LockEvents(), (std::vector<std::string>{"lock " + Root() + "\\oobe\\Pelmora.lock", "unlock"}));
}

INSTANTIATE_TEST_SUITE_P(BothKinds, CommandLockTest, commands::kBothKinds, commands::KindName);

}  // namespace
