// Anyone who may read a file can hold an opportunistic lock on it and never
// acknowledge its break; the simulated Windows then keeps every open of it
// waiting (and fails the test when nothing bounds the wait). The data
// folder's own files, the switch program, the placeholder and the restart
// program are each opened within the bound: the run ends with what that
// failure means, nothing is lost, the one-command lock is let go, so the
// next run is not refused as busy. A break acknowledged late lets the run
// through.
#include "CommandLineTest.h"

#include <fw/AccessList.h>

namespace cli {
namespace {

using commands::Jpeg;
using commands::kChosen;

constexpr std::uint64_t kBoundMs = 5000;
constexpr const char* kData = "C:\\ProgramData\\Bild Windows-Dovuzovaz ZORVAN\\";

// --- the program's own files, checked at every start before any window ------

struct OwnFileCase {
  const char* name;
  const char* file;  // in the data folder
};

std::ostream& operator<<(std::ostream& out, const OwnFileCase& c) { return out << c.name; }

const OwnFileCase kOwnFileCases[] = {
    {"StateFile", "OEM-Bild"},
    {"Record", "Pelmora.log"},
    {"ShapeRecord", "Formbilder"},
    {"ImageMemory", "Bildkennung"},
};

class OwnFileHeldTest : public KindAndRowTest<OwnFileCase> {
 protected:
  void SetUp() override {
    KindAndRowTest<OwnFileCase>::SetUp();
    LayImages("ACTIVE", std::nullopt);
    machine.AddFile(kChosen, Jpeg("NEW"));
    // What an earlier run of the command line left.
    machine.AddFile(native::kStateFile, "0");
    machine.AddFile(kRecord, std::string(kRecordHeader) + "\r\n");
    machine.AddFile(std::string(kData) + "Formbilder", "");
    machine.AddFile(std::string(kData) + "Bildkennung", "");
    held = std::string(kData) + std::get<1>(GetParam()).file;
    before = machine.Read(held);
  }

  std::string held;
  std::string before;
};

TEST_P(OwnFileHeldTest, CommandLineEndsWith13WithinTheBoundAndTheNextIsNotBusy) {
  machine.HoldOplock(held);
  for (int run = 1; run <= 2; ++run) {
    const std::uint64_t start = machine.Now();
    EXPECT_EQ(RunWith({"/install", kChosen, "/quiet"}), 13) << "run " << run;
    EXPECT_LE(machine.Now() - start, 2 * kBoundMs) << "run " << run;
    EXPECT_FALSE(machine.MachineLockHeld());
  }
  EXPECT_EQ(Backgrounds(), std::vector<std::string>{"backgroundDefault.jpg=ACTIVE"});
  EXPECT_EQ(Switch(), std::nullopt);
  EXPECT_EQ(machine.Read(held), before);
  EXPECT_TRUE(RecordLines().empty());
  EXPECT_TRUE(machine.ProgramStarts().empty());
}

TEST_P(OwnFileHeldTest, DialogSaysSoAndEnds) {
  machine.HoldOplock(held);
  machine.ExpectMessageBox(kUnsafeDataFolderText, "Fehler...", MB_OK | MB_ICONERROR, IDOK);
  // No dialog is scripted: showing the notice or the main dialog fails the test.
  const std::uint64_t start = machine.Now();
  sim::RunProgram();
  EXPECT_LE(machine.Now() - start, 2 * kBoundMs);
  EXPECT_EQ(machine.Read(held), before);
}

TEST_P(OwnFileHeldTest, LateAcknowledgementLetsTheRunThrough) {
  machine.HoldOplock(held, true);
  EXPECT_EQ(RunWith({"/install", kChosen, "/quiet"}), 0);
  EXPECT_EQ(Backgrounds(), (std::vector<std::string>{"Defaultxxx.jpg=ACTIVE", "backgroundDefault.jpg=NEW"}));
  ASSERT_EQ(RecordLines().size(), 1u);
  EXPECT_EQ(ResultOf(RecordLines()[0]), "0 Erledigt: 12 Formbilder geschrieben");
}

// As the package lays the folder out: users may not open the file at all,
// so nobody but the administrators can hold it up.
TEST_P(OwnFileHeldTest, NoneHeldWhereUsersMayNotRead) {
  machine.SetFileAccess(held, fw::kSystemSid,
                        std::vector<fw::AccessEntry>{{ACCESS_ALLOWED_ACE_TYPE, 0, FILE_ALL_ACCESS, fw::kSystemSid},
                                                     {ACCESS_ALLOWED_ACE_TYPE, 0, FILE_ALL_ACCESS, fw::kAdministratorsSid}});
  machine.HoldOplock(held);
  EXPECT_EQ(RunWith({"/install", kChosen, "/quiet"}), 0);
  EXPECT_EQ(Backgrounds(), (std::vector<std::string>{"Defaultxxx.jpg=ACTIVE", "backgroundDefault.jpg=NEW"}));
  EXPECT_TRUE(Events("oplock").empty());
}

INSTANTIATE_TEST_SUITE_P(Files, OwnFileHeldTest, ::testing::Combine(commands::kBothKinds, ::testing::ValuesIn(kOwnFileCases)),
                         commands::KindAndCaseName());

// --- the programs started and the placeholder copied --------------------------

class HeldProgramTest : public CommandLineTest {
 protected:
  void SetUp() override {
    CommandLineTest::SetUp();
    LayImages("ACTIVE", std::nullopt);
    machine.AddFile(kChosen, Jpeg("NEW"));
  }
};

TEST_P(HeldProgramTest, SwitchProgramNotStartedTheFilesInPlaceAnd8) {
  if (Is32()) GTEST_SKIP() << "32-bit Windows sets the switch without a program";
  machine.HoldOplock(commands::kTesmar1);
  const std::uint64_t start = machine.Now();
  EXPECT_EQ(RunWith({"/install", kChosen, "/quiet"}), 8);
  EXPECT_LE(machine.Now() - start, 3 * kBoundMs);
  EXPECT_FALSE(machine.MachineLockHeld());
  EXPECT_TRUE(machine.ProgramStarts().empty());
  EXPECT_EQ(Switch(), std::nullopt);
  EXPECT_EQ(Backgrounds(), (std::vector<std::string>{"Defaultxxx.jpg=ACTIVE", "backgroundDefault.jpg=NEW"}));
  ASSERT_EQ(RecordLines().size(), 1u);
  EXPECT_EQ(ResultOf(RecordLines()[0]),
            "8 OEMBackground oder Richtlinie nicht gesetzt: Das Hilfsprogramm "
            "C:\\ProgramData\\Bild Windows-Dovuzovaz ZORVAN\\Tesmar1.exe wurde nicht gestartet: "
            "Andere Benutzer k\366nnten es abgelegt oder ge\344ndert haben");
}

TEST_P(HeldProgramTest, SwitchProgramAcknowledgingLateIsStarted) {
  if (Is32()) GTEST_SKIP() << "32-bit Windows sets the switch without a program";
  machine.HoldOplock(commands::kTesmar1, true);
  EXPECT_EQ(RunWith({"/install", kChosen, "/quiet"}), 0);
  ASSERT_EQ(machine.ProgramStarts().size(), 1u);
  EXPECT_EQ(Switch(), DWORD{1});
}

TEST_P(HeldProgramTest, PlaceholderNotCopiedTheStockImageShownAll) {
  machine.HoldOplock(commands::kPlaceholder);
  const std::uint64_t start = machine.Now();
  EXPECT_EQ(RunWith({"/restore-stock", "/quiet"}), 0);
  EXPECT_LE(machine.Now() - start, 3 * kBoundMs);
  EXPECT_FALSE(machine.MachineLockHeld());
  EXPECT_EQ(Backgrounds(), std::vector<std::string>{"Defaultxxx.jpg=ACTIVE"});
  EXPECT_EQ(Switch(), DWORD{0});
  ASSERT_EQ(RecordLines().size(), 1u);
  EXPECT_EQ(ResultOf(RecordLines()[0]),
            "0 Erledigt: Die Datei dummy.jpg im Datenordner wurde nicht verwendet: "
            "Andere Benutzer k\366nnten sie abgelegt oder ge\344ndert haben");
}

INSTANTIATE_TEST_SUITE_P(BothKinds, HeldProgramTest, commands::kBothKinds, commands::KindName);

// The restart program lies in the system folder, which every user may read.
class HeldRestartTest : public commands::CommandTest {};

TEST_P(HeldRestartTest, RestartIsToldAsFailedAndTheDialogEnds) {
  LayImages("X", "F");
  machine.HoldOplock("C:\\Windows\\System32\\shutdown.exe");
  machine.ExpectMessageBox(commands::kFirstPrompt, commands::kRestartCaption, commands::kYesNoQuestion, IDYES);
  machine.ExpectMessageBox(
      "Der Computer konnte nicht neu gestartet werden.\n"
      "                                               \n"
      "Bitte starten Sie ihn selbst neu, damit die    \n"
      "\304nderung wirksam wird.                         \n",
      "Fehler...", commands::kErrorBox, IDOK);
  Run([](sim::DialogUser& main) {
    main.Click(IDC_RESTORE_FIRST);
    EXPECT_TRUE(main.Object()->IsModalEnded());
  });
  EXPECT_EQ(Backgrounds(), std::vector<std::string>{"backgroundDefault.jpg=F"});
  for (const sim::ProgramStart& start : machine.ProgramStarts()) {
    EXPECT_EQ(start.file.find("shutdown"), std::string::npos) << start.file;
  }
}

INSTANTIATE_TEST_SUITE_P(BothKinds, HeldRestartTest, commands::kBothKinds, commands::KindName);

}  // namespace
}  // namespace cli
