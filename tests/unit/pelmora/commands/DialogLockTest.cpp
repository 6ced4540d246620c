// The dialog holds the one-command lock only while it works: not while its
// confirmation question or a failure box waits for the user. What the
// question rested on is read again under the lock after it; the bytes
// installed stay those read once before it.
#include "CommandTest.h"

namespace commands {
namespace {

using sim::DialogUser;
using sim::Machine;
using sim::Op;


class DialogLockTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    machine.AddFile(kChosen, Jpeg("NEW"));
  }

  // The lock's events and the boxes, in order.
  std::vector<std::string> LockAndBoxEvents() const {
    std::vector<std::string> events;
    for (const std::string& event : machine.Events()) {
      if (event.rfind("lock", 0) == 0 || event == "unlock" || event.rfind("box ", 0) == 0) events.push_back(event);
    }
    return events;
  }

  // The user picks kChosen; while the question stands, `meanwhile` runs.
  void ScriptQuestion(std::function<void()> meanwhile) {
    machine.AnswerFileDialog(std::string(kChosen));
    machine.ExpectMessageBox(kQuestionText, kQuestionCaption, kYesNoQuestion, IDYES, [this, meanwhile] {
      EXPECT_FALSE(machine.MachineLockHeld());
      meanwhile();
    });
  }
};

// Another Pelmora takes the lock while the question stands and lets go after
// two more tries: the install waits for it, then works under the lock.
TEST_P(DialogLockTest, AnotherRunMayWorkWhileTheQuestionStands) {
  LayImages("FIRST", std::nullopt);
  ScriptQuestion([this] { machine.HoldMachineLock(2); });
  machine.ExpectMessageBox(kInstallPrompt, kRestartCaption, kYesNoQuestion, IDNO,
                           [this] { EXPECT_FALSE(machine.MachineLockHeld()); });
  Run([](DialogUser& main) { main.Click(IDC_CHOOSE_IMAGE); });
  const std::string lock = "lock " + Root() + "\\oobe\\Pelmora.lock";
  // The first pair is the dialog's start, which reads the state under the lock.
  EXPECT_EQ(LockAndBoxEvents(), (std::vector<std::string>{lock, "unlock", "box Hintergrundbild \374bernehmen...",
                                                          "lock busy", "lock busy", lock, "unlock", "box Neustart..."}));
  EXPECT_EQ(Backgrounds(), (std::vector<std::string>{"Defaultxxx.jpg=FIRST", "backgroundDefault.jpg=NEW"}));
}

// While the question stood, another run kept the first image and put its
// own in place: the install deletes that one instead of keeping it as the
// first image over the one kept.
TEST_P(DialogLockTest, FirstImageKeptMeanwhileIsReadAgain) {
  LayImages("FIRST", std::nullopt);
  ScriptQuestion([this] {
    machine.Remove(native::kActiveImage);
    machine.AddFile(native::kFirstImageCopy, "FIRST");
    machine.AddFile(native::kActiveImage, "OTHER");
  });
  machine.ExpectMessageBox(kInstallPrompt, kRestartCaption, kYesNoQuestion, IDNO);
  Run([](DialogUser& main) {
    main.Click(IDC_CHOOSE_IMAGE);
    EXPECT_EQ(FirstImageSaved(main), 1);
  });
  EXPECT_EQ(Backgrounds(), (std::vector<std::string>{"Defaultxxx.jpg=FIRST", "backgroundDefault.jpg=NEW"}));
}

// The chosen file's folder became the backgrounds folder meanwhile (the same
// volume and index): refused after the question, the box standing without
// the lock, nothing changed.
TEST_P(DialogLockTest, PlaceCheckedAgainAfterTheQuestion) {
  LayImages("FIRST", std::nullopt);
  ScriptQuestion([this] {
    machine.SetFileIndex(kPictures, 4242);
    machine.SetFileIndex(native::kBackgrounds, 4242);
  });
  machine.ExpectMessageBox(kInBackgroundsFolder, "Hinweis...", MB_OK | MB_ICONEXCLAMATION, IDOK,
                           [this] { EXPECT_FALSE(machine.MachineLockHeld()); });
  Run([](DialogUser& main) { main.Click(IDC_CHOOSE_IMAGE); });
  EXPECT_EQ(Backgrounds(), std::vector<std::string>{"backgroundDefault.jpg=FIRST"});
  EXPECT_EQ(Switch(), std::nullopt);
}

// A failure box stands without the lock, whichever command failed.
struct FailureCase {
  const char* name;
  int button;
  bool firstCopy;
  void (*fault)(Machine&);
  const char* message;
};

std::ostream& operator<<(std::ostream& out, const FailureCase& c) { return out << c.name; }

const FailureCase kFailureCases[] = {
    {"Install", IDC_CHOOSE_IMAGE, false, [](Machine& m) { m.Fail(Op::Rename, native::kActiveImage); },
     "Das bisherige Hintergrundbild konnte nicht als\n"
     "erstes Hintergrundbild gesichert werden.      \n"
     "                                              \n"
     "Das Hintergrundbild wurde nicht ge\344ndert.     \n"},
    {"RestoreFirst", IDC_RESTORE_FIRST, true, [](Machine& m) { m.Fail(Op::Rename, native::kActiveImage); },
     "Das bisherige Hintergrundbild konnte nicht\n"
     "gel\366scht werden.                          \n"
     "                                          \n"
     "Das Hintergrundbild wurde nicht ge\344ndert. \n"},
};

class FailureBoxLockTest : public KindAndCaseTest<FailureCase> {};

TEST_P(FailureBoxLockTest, FailureBoxStandsWithoutTheLock) {
  const FailureCase& c = std::get<1>(GetParam());
  LayImages("FIRST", c.firstCopy ? std::optional<std::string>("KEPT") : std::nullopt);
  c.fault(machine);
  machine.AddFile(kChosen, Jpeg("NEW"));
  if (c.button == IDC_CHOOSE_IMAGE) ScriptChoice(kChosen);
  machine.ExpectMessageBox(c.message, "Fehler...", kErrorBox, IDOK, [this] { EXPECT_FALSE(machine.MachineLockHeld()); });
  Run([&c](DialogUser& main) { main.Click(c.button); });
  EXPECT_FALSE(machine.MachineLockHeld());
}

INSTANTIATE_TEST_SUITE_P(BothKinds, DialogLockTest, kBothKinds, KindName);
INSTANTIATE_TEST_SUITE_P(Commands, FailureBoxLockTest, ::testing::Combine(kBothKinds, ::testing::ValuesIn(kFailureCases)),
                         KindAndCaseName());

}  // namespace
}  // namespace commands
