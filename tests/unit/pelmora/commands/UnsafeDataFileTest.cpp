// A file of the data folder that is there but not safe to use (others could
// have put it there or changed it) is not used, and what the user and the
// record are told says so. A missing one keeps its own words (RestoreTest,
// FaultTest, CommandsTest).
#include "../cli/CommandLineTest.h"

namespace commands {
namespace {

constexpr const char* kVictim = "C:\\Users\\Anna\\Dokumente\\wichtig.jpg";

const char* const kPlaceholderUnsafe =
    "Die Datei                                             \n"
    "C:\\ProgramData\\Bild Windows-Dovuzovaz ZORVAN\\dummy.jpg\n"
    "wurde nicht verwendet: Andere Benutzer k\366nnten sie    \n"
    "dort abgelegt oder ge\344ndert haben. Das Original       \n"
    "Windows Hintergrundbild wurde trotzdem                \n"
    "wiederhergestellt. Das bisherige Hintergrundbild ist  \n"
    "als erstes Hintergrundbild gesichert.                 \n"
    "                                                      \n"
    "Bitte installieren Sie Pelmora neu.                   \n";

// Install on 64-bit Windows, the switch never set before.
const char* const kSwitchProgramUnsafe =
    "Die Einstellung \"OEMBackground\" in der Registrierung    \n"
    "konnte nicht gesetzt werden. Das Hilfsprogramm          \n"
    "C:\\ProgramData\\Bild Windows-Dovuzovaz ZORVAN\\Tesmar1.exe\n"
    "wurde nicht gestartet: Andere Benutzer k\366nnten es       \n"
    "dort abgelegt oder ge\344ndert haben. Beim n\344chsten        \n"
    "Start zeigt der Anmeldebildschirm                       \n"
    "das Original Windows Hintergrundbild.                   \n"
    "                                                        \n"
    "Bitte installieren Sie Pelmora neu und versuchen        \n"
    "Sie es noch einmal.                                     \n";

struct UnsafeCase {
  const char* name;
  bool link;  // a link to a user's file; otherwise a file others may write
};

const UnsafeCase kUnsafeCases[] = {{"OthersMayWrite", false}, {"Link", true}};

class UnsafeDataFileTest : public cli::CommandLineFixture,
                           public ::testing::WithParamInterface<std::tuple<sim::Platform, UnsafeCase>> {
 protected:
  sim::Platform Kind() const override { return std::get<0>(GetParam()); }

  void MakeUnsafe(const char* file) {
    if (!std::get<1>(GetParam()).link) {
      machine.SetFileSecurity(file, false, true);
      return;
    }
    machine.AddFolder("C:\\Users\\Anna\\Dokumente");
    machine.AddFile(kVictim, Jpeg("VICTIM"));
    machine.Remove(file);
    machine.MakeLink(file, kVictim, true);
  }
};

TEST_P(UnsafeDataFileTest, PlaceholderNotUsedAndToldSo) {
  LayRow(true, false);
  MakeUnsafe(kPlaceholder);
  machine.ExpectMessageBox(kPlaceholderUnsafe, "Hinweis...", 0x40, IDOK);
  machine.ExpectMessageBox(kStockPrompt, kRestartCaption, kYesNoQuestion, IDNO);
  Run([](DialogUser& main) { main.Click(IDC_RESTORE_STOCK); });
  EXPECT_EQ(Backgrounds(), std::vector<std::string>{"Defaultxxx.jpg=X"});
  EXPECT_EQ(Switch(), DWORD{0});

  // The command line, on the first image kept by the dialog: put back, then stock again.
  ASSERT_EQ(RunWith({"/restore-first", "/quiet"}), 0);
  EXPECT_EQ(RunWith({"/restore-stock", "/quiet"}), 0);
  EXPECT_EQ(Backgrounds(), std::vector<std::string>{"Defaultxxx.jpg=X"});
  EXPECT_EQ(RecordLines().back(),
            "/restore-stock /quiet\t-\t0\tErledigt\tDie Datei dummy.jpg im Datenordner wurde nicht verwendet: "
            "Andere Benutzer k\366nnten sie abgelegt oder ge\344ndert haben");
}

TEST_P(UnsafeDataFileTest, SwitchProgramNotStartedAndToldSo) {
  if (Is32()) GTEST_SKIP() << "32-bit Windows sets the switch without a program";
  LayRow(true, false);
  MakeUnsafe(kTesmar1);
  machine.AddFile(kChosen, Jpeg("NEW"));
  ScriptChoice(kChosen);
  machine.ExpectMessageBox(kSwitchProgramUnsafe, "Fehler...", kErrorBox, IDOK);
  Run([](DialogUser& main) { main.Click(IDC_CHOOSE_IMAGE); });
  EXPECT_TRUE(machine.ProgramStarts().empty());
  EXPECT_EQ(Switch(), std::nullopt);

  EXPECT_EQ(RunWith({"/install", kChosen, "/quiet"}), 8);
  EXPECT_TRUE(machine.ProgramStarts().empty());
  EXPECT_EQ(ResultOf(RecordLines().back()),
            "8 OEMBackground oder Richtlinie nicht gesetzt: Das Hilfsprogramm C:\\ProgramData\\Bild "
            "Windows-Dovuzovaz ZORVAN\\Tesmar1.exe wurde nicht gestartet: Andere Benutzer k\366nnten es abgelegt "
            "oder ge\344ndert haben");
}

INSTANTIATE_TEST_SUITE_P(Table, UnsafeDataFileTest, ::testing::Combine(kBothKinds, ::testing::ValuesIn(kUnsafeCases)),
                         KindAndCaseName());

}  // namespace
}  // namespace commands
