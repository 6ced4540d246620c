// What Pelmora trusts: a data folder that only administrators can change,
// files of its own replaced rather than written through links, and one
// command at a time per machine. Dialog and command line, on both kinds.
#include "cli/CommandLineTest.h"
#include "storage/StateFile.h"

#include <fw/AccessList.h>

#include <algorithm>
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

constexpr const char* kBusyEndingText =
    "Ein anderer Pelmora-Aufruf arbeitet gerade an den\n"
    "Hintergrundbildern, zum Beispiel \374ber die        \n"
    "Befehlszeile. Es wurde nichts ge\344ndert.          \n"
    "                                                 \n"
    "Pelmora wird beendet.                            \n";
constexpr const char* kBusyText =
    "Ein anderer Pelmora-Aufruf arbeitet gerade an den\n"
    "Hintergrundbildern, zum Beispiel \374ber die        \n"
    "Befehlszeile. Es wurde nichts ge\344ndert.          \n"
    "                                                 \n"
    "Versuchen Sie es bitte gleich noch einmal.       \n";

// A run on a data folder it refuses: every command ends 13, and nothing
// outside the data folder changes.
template <class Row>
class RefusedDataFolderTest : public cli::KindAndRowTest<Row> {
 protected:
  void ExpectEveryQuietCommandEndsWith13() {
    for (const char* command : {"/install", "/restore-stock", "/restore-first", "/status"}) {
      std::vector<std::string> arguments{command};
      if (std::string(command) == "/install") arguments.push_back(kChosen);
      arguments.push_back("/quiet");
      this->machine.SetCommandLine(arguments);
      EXPECT_EQ(sim::RunProgram(), 13) << command;
    }
    this->ExpectNoWindowAndNoRestart();
  }

  void ExpectNothingElseChanged() {
    EXPECT_TRUE(this->machine.ProgramStarts().empty());
    EXPECT_TRUE(this->machine.FileOperations().empty());
    EXPECT_TRUE(this->machine.CreatedFolders().empty());
    EXPECT_EQ(this->Backgrounds(), std::vector<std::string>{"backgroundDefault.jpg=X"});
    EXPECT_EQ(this->Switch(), std::nullopt);
    EXPECT_FALSE(this->machine.MachineLockHeld());
  }
};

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
     "Datenordner nicht sicher.                   \n"
     "Der Datenordner geh\366rt nicht SYSTEM oder den\n"
     "Administratoren.                            \n"
     "                                            \n"
     "R\374ckgabewert 13                             \n"},
    {"OthersMayWrite", [](sim::Machine& m) { m.SetFileSecurity(native::kDataFolder, false, true); },
     "Datenordner nicht sicher.                    \n"
     "Andere Benutzer d\374rfen Dateien im Datenordner\n"
     "\344ndern.                                      \n"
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
    // Windows would not say who owns it or who may change it.
    {"CannotBeInspected", [](sim::Machine& m) { m.Fail(sim::Op::ReadSecurity, native::kDataFolder); },
     "Datenordner nicht sicher.                           \n"
     "Die Rechte des Datenordners lassen sich nicht lesen.\n"
     "                                                    \n"
     "R\374ckgabewert 13                                     \n"},
    // Owned by SYSTEM, but Authenticated Users may change it when a condition holds.
    {"ConditionalEntry",
     [](sim::Machine& m) {
       m.SetFileAccess(native::kDataFolder, fw::kSystemSid,
                       std::vector<fw::AccessEntry>{{ACCESS_ALLOWED_ACE_TYPE, 0x3, FILE_ALL_ACCESS, fw::kSystemSid},
                                                    {ACCESS_ALLOWED_ACE_TYPE, 0x3, FILE_ALL_ACCESS, fw::kAdministratorsSid},
                                                    {ACCESS_ALLOWED_CALLBACK_ACE_TYPE, 0x3, 0x1301BF, "S-1-5-11"}});
     },
     "Datenordner nicht sicher.                    \n"
     "Andere Benutzer d\374rfen Dateien im Datenordner\n"
     "\344ndern.                                      \n"
     "                                             \n"
     "R\374ckgabewert 13                              \n"},
    {"NullAccessList", [](sim::Machine& m) { m.SetFileAccess(native::kDataFolder, fw::kSystemSid, std::nullopt); },
     "Datenordner nicht sicher.                    \n"
     "Andere Benutzer d\374rfen Dateien im Datenordner\n"
     "\344ndern.                                      \n"
     "                                             \n"
     "R\374ckgabewert 13                              \n"},
};

class UnsafeDataFolderTest : public RefusedDataFolderTest<UnsafeCase> {
 protected:
  void SetUp() override {
    RefusedDataFolderTest<UnsafeCase>::SetUp();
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
    ExpectNothingElseChanged();
  }
};

TEST_P(UnsafeDataFolderTest, CommandLineEndsWith13AndUsesNothing) {
  ExpectEveryQuietCommandEndsWith13();
  ExpectNothingUsed();
}

TEST_P(UnsafeDataFolderTest, CommandLineBoxSaysWhy) {
  machine.ExpectMessageBox(std::get<1>(GetParam()).box, cli::kResultCaption, cli::kError, IDOK);
  EXPECT_EQ(RunWith({"/restore-stock"}), 13);
  ExpectNothingUsed();
}

TEST_P(UnsafeDataFolderTest, DialogSaysSoAndEnds) {
  machine.ExpectMessageBox(cli::kUnsafeDataFolderText, "Fehler...", MB_OK | MB_ICONERROR, IDOK);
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

// A symbolic link at one of these names makes the data folder unsafe
// (StrayEntryTest); a further hard link of a trusted file is a plain file.
const LinkCase kLinkCases[] = {
    {"StateFileHardLink", native::kStateFile, false},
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

// --- what lies at Pelmora's own names in the data folder ----------------------

constexpr const char* kData = "C:\\ProgramData\\Bild Windows-Dovuzovaz ZORVAN\\";

struct StrayCase {
  const char* name;
  void (*lay)(sim::Machine&);
  const char* box;  // the command line's result box
};

// Planted before the package took the folder over: each would block or
// redirect a write of Pelmora's own files.
const StrayCase kStrayCases[] = {
    {"RecordIsAFolder", [](sim::Machine& m) { m.AddFolder(std::string(kData) + "Pelmora.log"); },
     "Datenordner nicht sicher.                          \n"
     "Der Eintrag Pelmora.log im Datenordner stammt nicht\n"
     "von Pelmora.                                       \n"
     "                                                   \n"
     "R\374ckgabewert 13                                    \n"},
    {"HundredTransientStateFilesOfAUser",
     [](sim::Machine& m) {
       for (int n = 1; n <= 100; ++n) {
         const std::string name = std::string(kData) + "OEM-Bild.neu-" + std::to_string(n);
         m.AddFile(name, "");
         m.SetFileSecurity(name, true, false);
       }
     },
     "Datenordner nicht sicher.                       \n"
     "Der Eintrag OEM-Bild.neu-1 im Datenordner stammt\n"
     "nicht von Pelmora.                              \n"
     "                                                \n"
     "R\374ckgabewert 13                                 \n"},
    {"StateFileIsASymbolicLink", [](sim::Machine& m) { m.MakeLink(native::kStateFile, kVictim, true); },
     "Datenordner nicht sicher.                           \n"
     "Der Eintrag OEM-Bild im Datenordner stammt nicht von\n"
     "Pelmora.                                            \n"
     "                                                    \n"
     "R\374ckgabewert 13                                     \n"},
    {"TransientImageMemoryIsASymbolicLink",
     [](sim::Machine& m) { m.MakeLink(std::string(kData) + "Bildkennung.neu-2", kVictim, true); },
     "Datenordner nicht sicher.                          \n"
     "Der Eintrag Bildkennung.neu-2 im Datenordner stammt\n"
     "nicht von Pelmora.                                 \n"
     "                                                   \n"
     "R\374ckgabewert 13                                    \n"},
    {"RecordIsASymbolicLink", [](sim::Machine& m) { m.MakeLink(cli::kRecord, kVictim, true); },
     "Datenordner nicht sicher.                          \n"
     "Der Eintrag Pelmora.log im Datenordner stammt nicht\n"
     "von Pelmora.                                       \n"
     "                                                   \n"
     "R\374ckgabewert 13                                    \n"},
    {"TransientRecordOthersMayWrite",
     [](sim::Machine& m) {
       const std::string name = std::string(kData) + "Pelmora.log.neu-4";
       m.AddFile(name, "");
       m.SetFileSecurity(name, false, true);
     },
     "Datenordner nicht sicher.                          \n"
     "Der Eintrag Pelmora.log.neu-4 im Datenordner stammt\n"
     "nicht von Pelmora.                                 \n"
     "                                                   \n"
     "R\374ckgabewert 13                                    \n"},
};

class StrayEntryTest : public RefusedDataFolderTest<StrayCase> {
 protected:
  void SetUp() override {
    RefusedDataFolderTest<StrayCase>::SetUp();
    LayImages("X", std::nullopt);
    machine.AddFile(kChosen, Jpeg("NEW"));
    machine.AddFolder("C:\\Users\\Anna\\Dokumente");
    machine.AddFile(kVictim, "1\tgeheim\n");
    std::get<1>(GetParam()).lay(machine);
    before = DataFolder();
  }

  // Every entry of the data folder, with a file's content.
  std::vector<std::string> DataFolder() const {
    std::vector<std::string> entries;
    for (const std::string& path : machine.ListBelow(native::kDataFolder)) {
      entries.push_back(path + "=" + (machine.IsFolder(path) ? "<folder>" : machine.Read(path)));
    }
    return entries;
  }

  // Nothing in the data folder was written, removed or started, and nothing else changed.
  void ExpectNothingChanged() {
    EXPECT_EQ(DataFolder(), before);
    EXPECT_EQ(machine.Read(kVictim), "1\tgeheim\n");
    ExpectNothingElseChanged();
  }

  std::vector<std::string> before;
};

TEST_P(StrayEntryTest, CommandLineEndsWith13AndChangesNothing) {
  ExpectEveryQuietCommandEndsWith13();
  ExpectNothingChanged();
}

TEST_P(StrayEntryTest, CommandLineBoxNamesTheEntry) {
  machine.ExpectMessageBox(std::get<1>(GetParam()).box, cli::kResultCaption, cli::kError, IDOK);
  EXPECT_EQ(RunWith({"/install", kChosen}), 13);
  ExpectNothingChanged();
}

TEST_P(StrayEntryTest, DialogSaysSoAndEnds) {
  machine.ExpectMessageBox(cli::kUnsafeDataFolderText, "Fehler...", MB_OK | MB_ICONERROR, IDOK);
  sim::RunProgram();
  ExpectNothingChanged();
}

INSTANTIATE_TEST_SUITE_P(Table, StrayEntryTest, ::testing::Combine(commands::kBothKinds, ::testing::ValuesIn(kStrayCases)),
                         commands::KindAndCaseName());

// What a run that died left at the transient names is its own: the next run
// clears it under the lock and writes its files.
class TransientLeftoverTest : public cli::CommandLineTest {
 protected:
  void SetUp() override {
    cli::CommandLineTest::SetUp();
    LayImages("X", std::nullopt);
    machine.AddFile(kChosen, Jpeg("NEW"));
    machine.AddFolder("C:\\Users\\Anna\\Dokumente");
    machine.AddFile(kVictim, "1\tgeheim\n");
    for (const char* file : {"OEM-Bild", "Pelmora.log", "Formbilder", "Bildkennung"}) {
      for (int n = 1; n <= 100; ++n) machine.AddFile(Transient(file, n), "alt");
    }
    // A further name of a trusted file is a plain file, but not removed as Pelmora's own.
    machine.Remove(Transient("Pelmora.log", 1));
    machine.MakeLink(Transient("Pelmora.log", 1), kVictim, false);
  }

  static std::string Transient(const char* file, int n) { return std::string(kData) + file + ".neu-" + std::to_string(n); }

  // Which of the first ten transient names of each file are still there.
  std::vector<std::string> LeftAmongTheFirstTen() const {
    std::vector<std::string> left;
    for (const char* file : {"OEM-Bild", "Pelmora.log", "Formbilder", "Bildkennung"}) {
      for (int n = 1; n <= 10; ++n) {
        if (machine.Exists(Transient(file, n))) left.push_back(std::string(file) + ".neu-" + std::to_string(n));
      }
    }
    return left;
  }

  static std::vector<std::string> FromTheFifth() {
    std::vector<std::string> names;
    for (const char* file : {"OEM-Bild", "Pelmora.log", "Formbilder", "Bildkennung"}) {
      if (std::string(file) == "Pelmora.log") names.push_back("Pelmora.log.neu-1");
      for (int n = 5; n <= 10; ++n) names.push_back(std::string(file) + ".neu-" + std::to_string(n));
    }
    return names;
  }
};

TEST_P(TransientLeftoverTest, CommandLineClearsThemUnderTheLockAndWritesItsFiles) {
  EXPECT_EQ(RunWith({"/install", kChosen, "/quiet"}), 0);
  EXPECT_EQ(Backgrounds().back(), "backgroundDefault.jpg=NEW");
  ASSERT_EQ(RecordLines().size(), 1u);
  EXPECT_EQ(ResultOf(RecordLines().back()), "0 Erledigt: 12 Formbilder geschrieben");
  EXPECT_EQ(machine.Read(native::kStateFile), "0");
  EXPECT_NE(machine.Read(std::string(kData) + "Formbilder").find(" background1360x768.jpg\n"), std::string::npos);
  EXPECT_NE(machine.Read(std::string(kData) + "Bildkennung").find("kopie="), std::string::npos);
  // The four transient names of each are cleared, all but the further hard link; the rest were never Pelmora's.
  EXPECT_EQ(LeftAmongTheFirstTen(), FromTheFifth());
  EXPECT_EQ(machine.Read(kVictim), "1\tgeheim\n");
  // Cleared after the lock was taken.
  const std::vector<std::string>& events = machine.Events();
  const auto lock = std::find_if(events.begin(), events.end(), [](const std::string& e) { return e.rfind("lock C:", 0) == 0; });
  const auto removal = std::find_if(events.begin(), events.end(), [](const std::string& e) { return e.rfind("remove-own ", 0) == 0; });
  ASSERT_NE(removal, events.end());
  EXPECT_LT(lock, removal);
}

TEST_P(TransientLeftoverTest, StartOfTheDialogClearsThemAndWritesTheStateFile) {
  machine.OnDialog(kNoticeCaption, AcknowledgeNotice);
  machine.OnDialog(kMainCaption, [](sim::DialogUser& main) { main.Click(IDOK); });
  sim::RunProgram();
  EXPECT_EQ(machine.Read(native::kStateFile), "0");
  EXPECT_EQ(LeftAmongTheFirstTen(), FromTheFifth());
}

INSTANTIATE_TEST_SUITE_P(BothKinds, TransientLeftoverTest, commands::kBothKinds, commands::KindName);

// A record line that cannot be written in a trusted data folder is said.
class UnwrittenRecordTest : public cli::CommandLineTest {
 protected:
  void SetUp() override {
    cli::CommandLineTest::SetUp();
    LayImages("X", std::nullopt);
    machine.Fail(sim::Op::WriteTextFile, cli::kRecord);
  }
};

TEST_P(UnwrittenRecordTest, ResultBoxSaysSoAndTheCodeStays) {
  machine.ExpectMessageBox(
      "Erledigt.                                          \n"
      "Das Original Windows Hintergrundbild erscheint nach\n"
      "dem n\344chsten Neustart.                             \n"
      "                                                   \n"
      "Die Zeile im Protokoll Pelmora.log konnte nicht    \n"
      "geschrieben werden.                                \n"
      "                                                   \n"
      "R\374ckgabewert 0                                     \n",
      cli::kResultCaption, cli::kInformation, IDOK);
  EXPECT_EQ(RunWith({"/restore-stock"}), 0);
  EXPECT_FALSE(machine.Exists(cli::kRecord));
}

TEST_P(UnwrittenRecordTest, QuietRunEndsWithItsOwnCode) {
  EXPECT_EQ(RunWith({"/restore-stock", "/quiet"}), 0);
  ExpectNoWindowAndNoRestart();
}

INSTANTIATE_TEST_SUITE_P(BothKinds, UnwrittenRecordTest, commands::kBothKinds, commands::KindName);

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
  machine.ExpectMessageBox(
      "Ein anderer Pelmora-Aufruf arbeitet gerade.\n"
      "Es wurde 30 Sekunden gewartet.             \n"
      "                                           \n"
      "R\374ckgabewert 14                            \n",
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
    // The refusal is an event of its own, as code 14 of the command line.
    ASSERT_EQ(machine.ReportedEvents().size(), 1u);
    EXPECT_EQ(machine.ReportedEvents()[0].id, 1014u);
    EXPECT_EQ(machine.ReportedEvents()[0].level, fw::EventLevel::Warning);
    EXPECT_EQ(machine.ReportedEvents()[0].strings,
              (std::vector<std::string>{"1.0.0.2", "PC042\\Admin", "Dialog: Original Windows Hintergrundbild wiederherstellen",
                                        "-", "14", "Ein anderer Pelmora-Aufruf arbeitet gerade",
                                        "Es wurde 10 Sekunden gewartet"}));
    // The other lets go after two more tries: the command waits and works.
    machine.HoldMachineLock(2);
    machine.ExpectMessageBox(commands::kStockPrompt, commands::kRestartCaption, commands::kYesNoQuestion, IDNO);
    main.Click(IDC_RESTORE_STOCK);
    EXPECT_EQ(machine.ReportedEvents().size(), 2u);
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
