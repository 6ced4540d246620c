// A command that an exception ends (memory that cannot be had) ends with
// code 16 and says so on every channel, the lock let go, on the command line
// and in the dialog, also when the exception comes on the sweep's worker.
#include "../cli/CommandLineTest.h"

namespace commands {
namespace {

using fw::EventLevel;

constexpr const char* kOutOfMemory =
    "Es war nicht genug Arbeitsspeicher frei; der Befehl wurde abgebrochen. Was jetzt gilt, zeigt Pelmora.exe /status";
constexpr const char* kStoppedBox =
    "Der Befehl wurde unerwartet abgebrochen.          \n"
    "                                                  \n"
    "Bitte pr\374fen Sie, welches Hintergrundbild jetzt   \n"
    "eingestellt ist, und versuchen Sie es noch einmal.\n";

class StoppedByErrorTest : public cli::CommandLineTest {
 protected:
  void ExpectEvent(const std::string& commandLine, const std::string& file) const {
    ASSERT_EQ(machine.ReportedEvents().size(), 1u);
    const sim::ReportedEvent& event = machine.ReportedEvents()[0];
    EXPECT_EQ(event.id, 1016u);
    EXPECT_EQ(event.level, EventLevel::Error);
    EXPECT_EQ(event.strings, (std::vector<std::string>{"1.0.0.2", "PC042\\Admin", commandLine, file, "16",
                                                       "Befehl unerwartet abgebrochen", kOutOfMemory}));
  }
};

TEST_P(StoppedByErrorTest, CommandLineEndsWithItsOwnCodeRecordAndEvent) {
  LayImages("X", "F");
  machine.AddFile(kChosen, Jpeg("NEW"));
  machine.RunOutOfMemory(sim::Op::OpenFile, kChosen);
  EXPECT_EQ(RunWith({"/install", kChosen, "/quiet"}), 16);
  EXPECT_EQ(Backgrounds(), (std::vector<std::string>{"Defaultxxx.jpg=F", "backgroundDefault.jpg=X"}));
  ASSERT_EQ(RecordLines().size(), 1u);
  EXPECT_EQ(ResultOf(RecordLines()[0]), std::string("16 Befehl unerwartet abgebrochen: ") + kOutOfMemory);
  ExpectEvent("/install C:\\Users\\Anna\\Pictures\\Urlaub.jpg /quiet", kChosen);
  EXPECT_FALSE(machine.MachineLockHeld());
}

// The box comes after the lock is let go: another run need not wait for its click.
TEST_P(StoppedByErrorTest, CommandLineBoxWithoutTheLock) {
  LayImages("X", "F");
  machine.AddFile(kChosen, Jpeg("NEW"));
  machine.RunOutOfMemory(sim::Op::OpenFile, kChosen);
  machine.ExpectMessageBox(
      "Befehl unerwartet abgebrochen.                      \n"
      "Es war nicht genug Arbeitsspeicher frei; der Befehl \n"
      "wurde abgebrochen. Was jetzt gilt, zeigt Pelmora.exe\n"
      "/status.                                            \n"
      "                                                    \n"
      "R\374ckgabewert 16                                     \n",
      cli::kResultCaption, cli::kError, IDOK, [this] { EXPECT_FALSE(machine.MachineLockHeld()); });
  EXPECT_EQ(RunWith({"/install", kChosen}), 16);
}

// The shape files' work on the sweep's worker runs out of memory: the
// dialog tells it once, lets go of the lock before its box, and offers its
// buttons again.
TEST_P(StoppedByErrorTest, DialogTellsAnErrorOfTheWorker) {
  LayImages("X", "F");
  machine.AddFile(kChosen, Jpeg("NEW"));
  machine.RunWorkAfterSleeps(40);
  machine.RunOutOfMemory(sim::Op::WriteFile, std::string(native::kBackgrounds) + "\\Pelmora-background1280x960.jpg.tmp");
  machine.AnswerFileDialog(std::string(kChosen));
  machine.ExpectMessageBox(kQuestionText, kQuestionCaption, kYesNoQuestion, IDYES);
  machine.ExpectMessageBox(kStoppedBox, "Fehler...", cli::kError, IDOK, [this] {
    EXPECT_FALSE(machine.MachineLockHeld());
    EXPECT_EQ(machine.ReportedEvents().size(), 1u);
  });
  CommandFixture::Run([](sim::DialogUser& main) {
    main.Click(IDC_CHOOSE_IMAGE);
    for (int id : {IDC_CHOOSE_IMAGE, IDC_RESTORE_FIRST, IDC_HELP_FIRST, IDC_RESTORE_STOCK, IDC_HELP_STOCK, IDOK}) {
      EXPECT_TRUE(main.Visible(id)) << id;
    }
  });
  ExpectEvent("Dialog: Bild ausw\344hlen", kChosen);
  EXPECT_FALSE(machine.MachineLockHeld());
}

INSTANTIATE_TEST_SUITE_P(Kinds, StoppedByErrorTest, kBothKinds, KindName);

}  // namespace
}  // namespace commands
