// A command whose awaited change does not happen, or that would lose an
// image as the steps were first laid out: it tells the user what did not
// happen, runs no sweep, sets no switch, asks nothing about a restart, keeps
// every image, and leaves the restore buttons matching the files. Also: the
// way out of the state such a failure leaves, steps that take a while, other
// files of the backgrounds folder, and a switch that cannot be set.
#include "CommandTest.h"

#include <functional>

namespace commands {
namespace {

using commands::operator<<;  // table rows print as their names

const std::string kBg = native::kBackgrounds;
const std::string kCopyTarget = kBg + "\\Urlaub.jpg";

struct FaultCase {
  const char* name;
  int button;
  bool active;
  bool firstCopy;
  std::function<void(Machine&)> fault;
  const char* message;
  std::vector<std::string> filesAfter;
  bool firstEnabled;
  bool stockEnabled;
};

// The texts as the user reads them.
const char* const kCopyNotArrived =
    "Das ausgew\344hlte Bild konnte nicht in den Ordner\n"
    "der Hintergrundbilder kopiert werden.          \n"
    "                                               \n"
    "Das Hintergrundbild wurde nicht ge\344ndert.      \n";
const char* const kFirstImageNotKept =
    "Das bisherige Hintergrundbild konnte nicht als\n"
    "erstes Hintergrundbild gesichert werden.      \n"
    "                                              \n"
    "Das Hintergrundbild wurde nicht ge\344ndert.     \n";
const char* const kOldImageNotDeleted =
    "Das bisherige Hintergrundbild konnte nicht\n"
    "gel\366scht werden.                          \n"
    "                                          \n"
    "Das Hintergrundbild wurde nicht ge\344ndert. \n";
const char* const kImageNotActivated =
    "Das kopierte Bild konnte nicht zum Hintergrundbild \n"
    "gemacht werden.                                    \n"
    "                                                   \n"
    "Das Hintergrundbild wurde nicht ge\344ndert. Ein zuvor\n"
    "gesichertes erstes Hintergrundbild bleibt erhalten.\n";
const char* const kPlaceholderNotArrived =
    "Die Datei dummy.jpg konnte nicht in den Ordner der\n"
    "Hintergrundbilder kopiert werden.                 \n"
    "                                                  \n"
    "Das bisherige Hintergrundbild ist als erstes      \n"
    "Hintergrundbild gesichert und kann mit            \n"
    "\"Erstes Hintergrundbild wiederherstellen\"         \n"
    "wiederhergestellt werden. Bis dahin zeigt der     \n"
    "Anmeldebildschirm das Original Windows            \n"
    "Hintergrundbild.                                  \n";
const char* const kFirstImageMissing =
    "Das erste Hintergrundbild (Defaultxxx.jpg) ist nicht\n"
    "mehr vorhanden und kann nicht wiederhergestellt     \n"
    "werden.                                             \n"
    "                                                    \n"
    "Es wurde nichts ge\344ndert.                           \n";
const char* const kFirstImageNotRestored =
    "Das erste Hintergrundbild konnte nicht              \n"
    "wiederhergestellt werden.                           \n"
    "                                                    \n"
    "Es liegt weiterhin als Defaultxxx.jpg im Ordner     \n"
    "der Hintergrundbilder. Bis es wiederhergestellt ist,\n"
    "zeigt der Anmeldebildschirm das Original Windows    \n"
    "Hintergrundbild. Versuchen Sie es noch einmal mit   \n"
    "\"Erstes Hintergrundbild wiederherstellen\".          \n";
const char* const kFirstImageNotRestoredImageBack =
    "Das erste Hintergrundbild konnte nicht           \n"
    "wiederhergestellt werden.                        \n"
    "                                                 \n"
    "Es liegt weiterhin als Defaultxxx.jpg im Ordner  \n"
    "der Hintergrundbilder, und das bisherige         \n"
    "Hintergrundbild bleibt an seinem Platz. Versuchen\n"
    "Sie es noch einmal mit                           \n"
    "\"Erstes Hintergrundbild wiederherstellen\".       \n";
const char* const kImageNotActivatedAfterRemoval =
    "Das kopierte Bild konnte nicht zum Hintergrundbild\n"
    "gemacht werden. Das bisherige Hintergrundbild ist \n"
    "nicht mehr aktiv. Beim n\344chsten Start zeigt der   \n"
    "Anmeldebildschirm das Original Windows            \n"
    "Hintergrundbild.                                  \n"
    "                                                  \n"
    "Mit \"Erstes Hintergrundbild wiederherstellen\"     \n"
    "wird das erste Hintergrundbild wiederhergestellt. \n";

const FaultCase kFaultCases[] = {
    {"CopyRefused", IDC_CHOOSE_IMAGE, false, false, [](Machine& m) { m.Fail(Op::WriteFile, kCopyTarget); },
     kCopyNotArrived, {}, false, false},
    {"CopyNeverArrives", IDC_CHOOSE_IMAGE, false, false, [](Machine& m) { m.Delay(Op::WriteFile, kCopyTarget, 1000); },
     kCopyNotArrived, {}, false, false},
    // The copy goes in before the active image is moved: a failed copy changes nothing.
    {"CopyNeverArrivesAtTheFirstChange", IDC_CHOOSE_IMAGE, true, false,
     [](Machine& m) { m.Delay(Op::WriteFile, kCopyTarget, 1000); }, kCopyNotArrived, {"backgroundDefault.jpg=X"}, false,
     true},
    {"CopyRefusedAtTheFirstChange", IDC_CHOOSE_IMAGE, true, false,
     [](Machine& m) { m.Fail(Op::WriteFile, kCopyTarget); },
     kCopyNotArrived, {"backgroundDefault.jpg=X"}, false, true},
    {"KeepingTheFirstImageRefused", IDC_CHOOSE_IMAGE, true, false,
     [](Machine& m) { m.Fail(Op::Rename, native::kActiveImage); }, kFirstImageNotKept,
     {"backgroundDefault.jpg=X"}, false, true},
    // The copy is there but the old image cannot leave its name: the copy goes again.
    {"DeletingTheOldImageRefused", IDC_CHOOSE_IMAGE, true, true,
     [](Machine& m) { m.Fail(Op::Rename, native::kActiveImage); }, kOldImageNotDeleted,
     {"Defaultxxx.jpg=F", "backgroundDefault.jpg=X"}, true, true},
    // The copy that could not be activated is taken away again.
    {"ActivatingTheCopyRefused", IDC_CHOOSE_IMAGE, false, false, [](Machine& m) { m.Fail(Op::Rename, kCopyTarget); },
     kImageNotActivated, {}, false, false},
    // The old image had left its name already: it goes back to it.
    {"ActivatingTheCopyRefusedAfterTheOldImageLeft", IDC_CHOOSE_IMAGE, true, true,
     [](Machine& m) { m.Fail(Op::Rename, kCopyTarget); }, kImageNotActivated,
     {"Defaultxxx.jpg=F", "backgroundDefault.jpg=X"}, true, true},
    // Nor can it go back: the message says it is no longer active and names the way back.
    {"ActivatingTheCopyAndGoingBackRefused", IDC_CHOOSE_IMAGE, true, true,
     [](Machine& m) {
       m.Fail(Op::Rename, kCopyTarget);
       m.Fail(Op::Rename, kBg + "\\Pelmora-Vorher-1.tmp");
     },
     kImageNotActivatedAfterRemoval, {"Defaultxxx.jpg=F", "Pelmora-Vorher-1.tmp=X"}, true, false},
    // The dead end: the first image is kept, nothing is active; restore-first can bring it back.
    {"PlaceholderNeverArrives", IDC_RESTORE_STOCK, true, false,
     [](Machine& m) { m.Delay(Op::WriteFile, kPlaceholderInBackgrounds, 1000); }, kPlaceholderNotArrived,
     {"Defaultxxx.jpg=X"}, true, false},
    {"StockKeepingTheFirstImageRefused", IDC_RESTORE_STOCK, true, false,
     [](Machine& m) { m.Fail(Op::Rename, native::kActiveImage); }, kFirstImageNotKept,
     {"backgroundDefault.jpg=X"}, false, true},
    // Removed by hand while the program runs: the active image must stay.
    {"FirstImageCopyRemovedByHand", IDC_RESTORE_FIRST, true, true,
     [](Machine& m) { m.Remove(native::kFirstImageCopy); }, kFirstImageMissing, {"backgroundDefault.jpg=X"}, false,
     true},
    {"FirstImageDeleteRefused", IDC_RESTORE_FIRST, true, true,
     [](Machine& m) { m.Fail(Op::Rename, native::kActiveImage); }, kOldImageNotDeleted,
     {"Defaultxxx.jpg=F", "backgroundDefault.jpg=X"}, true, true},
    // The active image had left its name already: it goes back to it.
    {"FirstImageRenameRefused", IDC_RESTORE_FIRST, true, true,
     [](Machine& m) { m.Fail(Op::Rename, native::kFirstImageCopy); }, kFirstImageNotRestoredImageBack,
     {"Defaultxxx.jpg=F", "backgroundDefault.jpg=X"}, true, true},
};

class FaultCaseTest : public KindAndCaseTest<FaultCase> {};

TEST_P(FaultCaseTest, ToldKeepsEveryImageAndSetsNothing) {
  const FaultCase& c = std::get<1>(GetParam());
  LayRow(c.active, c.firstCopy);
  ScriptFailure(c.button, c.message);
  Run([&](DialogUser& main) {
    c.fault(machine);
    main.Click(c.button);
    for (int id : {IDOK, IDC_RESTORE_STOCK, IDC_RESTORE_FIRST, IDC_CHOOSE_IMAGE, IDC_HELP_FIRST, IDC_HELP_STOCK}) {
      EXPECT_TRUE(main.Visible(id)) << id;
    }
    EXPECT_EQ(main.Enabled(IDC_RESTORE_FIRST), c.firstEnabled);
    EXPECT_EQ(main.Enabled(IDC_RESTORE_STOCK), c.stockEnabled);
    EXPECT_EQ(FirstImageSaved(main), c.firstEnabled ? 1 : 0);
  });
  EXPECT_EQ(Backgrounds(), c.filesAfter);
  EXPECT_EQ(machine.Read(kChosen), Jpeg("NEW"));
  EXPECT_TRUE(Events("pos").empty());
  EXPECT_FALSE(Switch().has_value());
  EXPECT_TRUE(machine.ProgramStarts().empty());
  // Every wait gives up after a few seconds.
  EXPECT_LE(machine.Now(), 6000u);
  // One event, as the command line's code for the same result: a failed
  // file step (7), or no first image to put back (6).
  const bool nothingKept = c.message == kFirstImageMissing;
  ASSERT_EQ(machine.ReportedEvents().size(), 1u);
  EXPECT_EQ(machine.ReportedEvents()[0].id, nothingKept ? 1006u : 1007u);
  EXPECT_EQ(machine.ReportedEvents()[0].level, nothingKept ? fw::EventLevel::Warning : fw::EventLevel::Error);
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultCaseTest, ::testing::Combine(kBothKinds, ::testing::ValuesIn(kFaultCases)),
                         KindAndCaseName());

// The dead end the failures above leave (the first image kept, no active
// image): restore-first, pressed once the fault is gone, puts the first image
// back and sets the switch to 1.
struct DeadEndCase {
  const char* name;
  int button;
  bool active;
  bool firstCopy;
  std::function<void(Machine&)> fault;
  const char* message;
  std::string firstImage;  // the content that comes back
  std::vector<std::string> leftAside;  // the image before, where it could not go back to its name
};

const DeadEndCase kDeadEndCases[] = {
    {"InstallActivationRefused", IDC_CHOOSE_IMAGE, true, true,
     [](Machine& m) {
       m.Fail(Op::Rename, kCopyTarget);
       m.Fail(Op::Rename, kBg + "\\Pelmora-Vorher-1.tmp");
     },
     kImageNotActivatedAfterRemoval, "F", {"Pelmora-Vorher-1.tmp=X"}},
    {"StockPlaceholderRefused", IDC_RESTORE_STOCK, true, false,
     [](Machine& m) { m.Fail(Op::WriteFile, kPlaceholderInBackgrounds); }, kPlaceholderNotArrived, "X", {}},
    {"FirstRenameRefused", IDC_RESTORE_FIRST, true, true,
     [](Machine& m) {
       m.Fail(Op::Rename, native::kFirstImageCopy);
       m.Fail(Op::Rename, kBg + "\\Pelmora-Vorher-1.tmp");
     },
     kFirstImageNotRestored, "F", {"Pelmora-Vorher-1.tmp=X"}},
};

class DeadEndTest : public KindAndCaseTest<DeadEndCase> {};

TEST_P(DeadEndTest, RestoreFirstBringsTheFirstImageBack) {
  const DeadEndCase& c = std::get<1>(GetParam());
  LayRow(c.active, c.firstCopy);
  ScriptFailure(c.button, c.message);
  machine.ExpectMessageBox(kFirstPrompt, kRestartCaption, kYesNoQuestion, IDNO);
  Run([&](DialogUser& main) {
    c.fault(machine);
    main.Click(c.button);
    std::vector<std::string> deadEnd{"Defaultxxx.jpg=" + c.firstImage};
    deadEnd.insert(deadEnd.end(), c.leftAside.begin(), c.leftAside.end());
    EXPECT_EQ(Backgrounds(), deadEnd);
    EXPECT_FALSE(Switch().has_value());
    EXPECT_FALSE(main.Enabled(IDC_RESTORE_STOCK));
    ASSERT_TRUE(main.Enabled(IDC_RESTORE_FIRST));
    machine.ClearFaults();
    main.Click(IDC_RESTORE_FIRST);
    EXPECT_FALSE(main.Enabled(IDC_RESTORE_FIRST));
    EXPECT_TRUE(main.Enabled(IDC_RESTORE_STOCK));
    EXPECT_EQ(FirstImageSaved(main), 0);
  });
  std::vector<std::string> after = c.leftAside;
  after.push_back("backgroundDefault.jpg=" + c.firstImage);
  EXPECT_EQ(Backgrounds(), after);
  EXPECT_EQ(Switch(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Paths, DeadEndTest, ::testing::Combine(kBothKinds, ::testing::ValuesIn(kDeadEndCases)),
                         KindAndCaseName());

// A delete or rename that takes a while: each command waits for it (polling
// every 100 ms) before its next step, and ends as if it had been at once.
struct SlowStepCase {
  const char* name;
  int button;
  bool active;
  bool firstCopy;
  Op op;
  std::string path;  // native
  std::vector<std::string> filesAfter;
};

const SlowStepCase kSlowStepCases[] = {
    {"InstallMovesTheOldImageAside", IDC_CHOOSE_IMAGE, true, true, Op::Rename, native::kActiveImage,
     {"Defaultxxx.jpg=F", "backgroundDefault.jpg=NEW"}},
    {"InstallActivatesTheCopy", IDC_CHOOSE_IMAGE, true, true, Op::Rename, kCopyTarget,
     {"Defaultxxx.jpg=F", "backgroundDefault.jpg=NEW"}},
    {"InstallKeepsTheFirstImage", IDC_CHOOSE_IMAGE, true, false, Op::Rename, native::kActiveImage,
     {"Defaultxxx.jpg=X", "backgroundDefault.jpg=NEW"}},
    {"StockKeepsTheFirstImage", IDC_RESTORE_STOCK, true, false, Op::Rename, native::kActiveImage,
     {"Defaultxxx.jpg=X", "backgroundDefault.jpg=placeholder"}},
    {"FirstMovesTheActiveImageAside", IDC_RESTORE_FIRST, true, true, Op::Rename, native::kActiveImage,
     {"backgroundDefault.jpg=F"}},
    {"FirstRenamesTheCopy", IDC_RESTORE_FIRST, true, true, Op::Rename, native::kFirstImageCopy,
     {"backgroundDefault.jpg=F"}},
};

class SlowStepTest : public KindAndCaseTest<SlowStepCase> {};

TEST_P(SlowStepTest, WaitedForBeforeTheNextStep) {
  const SlowStepCase& c = std::get<1>(GetParam());
  LayRow(c.active, c.firstCopy);
  machine.AddFile(kChosen, Jpeg("NEW"));
  machine.Delay(c.op, c.path, 2);
  if (c.button == IDC_CHOOSE_IMAGE) ScriptChoice(kChosen);
  ScriptPromptOf(c.button);
  Run([&](DialogUser& main) { main.Click(c.button); });
  EXPECT_EQ(Backgrounds(), c.filesAfter);
  EXPECT_EQ(Switch(), c.button == IDC_RESTORE_STOCK ? 0u : 1u);
  // Two tests see the old state, the third the new one.
  const std::vector<DWORD> polls = Polls();
  EXPECT_EQ(polls, (std::vector<DWORD>{100, 100}));
}

INSTANTIATE_TEST_SUITE_P(Steps, SlowStepTest, ::testing::Combine(kBothKinds, ::testing::ValuesIn(kSlowStepCases)),
                         KindAndCaseName());

// Another file of the backgrounds folder that a command's copy is named like
// (a maker's per-resolution image, a placeholder left there): it stays as it
// is, byte for byte, and the command does its work all the same. A maker's
// shape file is kept byte for byte under the name the logon screen never
// reads (Erstes-...), as ShapeTest.cpp tells in full.
struct NeighbourCase {
  const char* name;
  int button;
  bool active;
  bool firstCopy;
  std::string neighbour;  // its name; the chosen file has the same
  std::vector<std::string> filesAfter;
};

const NeighbourCase kNeighbourCases[] = {
    {"InstallA", IDC_CHOOSE_IMAGE, true, true, "background1920x1200.jpg",
     {"Defaultxxx.jpg=F", "Erstes-background1920x1200.jpg=MAKER", "backgroundDefault.jpg=NEW"}},
    {"InstallB", IDC_CHOOSE_IMAGE, false, true, "background1920x1200.jpg",
     {"Defaultxxx.jpg=F", "Erstes-background1920x1200.jpg=MAKER", "backgroundDefault.jpg=NEW"}},
    {"InstallC", IDC_CHOOSE_IMAGE, true, false, "background1920x1200.jpg",
     {"Defaultxxx.jpg=X", "Erstes-background1920x1200.jpg=MAKER", "backgroundDefault.jpg=NEW"}},
    {"InstallD", IDC_CHOOSE_IMAGE, false, false, "background1920x1200.jpg",
     {"Erstes-background1920x1200.jpg=MAKER", "backgroundDefault.jpg=NEW"}},
    {"InstallDummy", IDC_CHOOSE_IMAGE, true, true, "dummy.jpg",
     {"Defaultxxx.jpg=F", "backgroundDefault.jpg=NEW", "dummy.jpg=MAKER"}},
    {"Stock", IDC_RESTORE_STOCK, true, false, "dummy.jpg",
     {"Defaultxxx.jpg=X", "backgroundDefault.jpg=placeholder", "dummy.jpg=MAKER"}},
};

class NeighbourTest : public KindAndCaseTest<NeighbourCase> {};

TEST_P(NeighbourTest, StaysAsItIs) {
  const NeighbourCase& c = std::get<1>(GetParam());
  LayRow(c.active, c.firstCopy);
  machine.AddFile(kBg + "\\" + c.neighbour, "MAKER");
  const std::string chosen = std::string(kPictures) + "\\" + c.neighbour;
  machine.AddFile(chosen, Jpeg("NEW"));
  if (c.button == IDC_CHOOSE_IMAGE) ScriptChoice(chosen);
  ScriptPromptOf(c.button);
  Run([&](DialogUser& main) { main.Click(c.button); });
  std::vector<std::string> after = Backgrounds();
  const std::string kept = "Erstes-" + c.neighbour + "=MAKER";
  if (machine.Exists(kBg + "\\Erstes-" + c.neighbour)) after.push_back(kept);
  std::sort(after.begin(), after.end());
  EXPECT_EQ(after, c.filesAfter);
  EXPECT_EQ(machine.Read(chosen), Jpeg("NEW"));
  EXPECT_EQ(Switch(), c.button == IDC_RESTORE_STOCK ? 0u : 1u);
  for (const sim::FileOperation& operation : machine.FileOperations()) EXPECT_FALSE(operation.errorWindow);
}

INSTANTIATE_TEST_SUITE_P(Commands, NeighbourTest, ::testing::Combine(kBothKinds, ::testing::ValuesIn(kNeighbourCases)),
                         KindAndCaseName());

class SwitchFaultFixture : public CommandFixture {
 protected:
  void InstallExpecting(const std::string& failure) {
    LayImages("X", "F");
    machine.AddFile(kChosen, Jpeg("NEW"));
    machine.AnswerFileDialog(std::string(kChosen));
    machine.ExpectMessageBox(kQuestionText, kQuestionCaption, kYesNoQuestion, IDYES);
    machine.ExpectMessageBox(failure, "Fehler...", kErrorBox, IDOK);
    Run([](DialogUser& main) {
      main.Click(IDC_CHOOSE_IMAGE);
      EXPECT_FALSE(main.Object()->IsModalEnded());
      // Pressing either restore button would change something: both stay usable.
      EXPECT_TRUE(main.Enabled(IDC_RESTORE_STOCK));
      EXPECT_TRUE(main.Enabled(IDC_RESTORE_FIRST));
    });
    ASSERT_FALSE(machine.MessageBoxes().empty());
    EXPECT_EQ(machine.MessageBoxes().back().ownerCaption, kMainCaption);
    // The files are changed; only the switch is missing, and the user knows.
    EXPECT_EQ(Backgrounds(), (std::vector<std::string>{"Defaultxxx.jpg=F", "backgroundDefault.jpg=NEW"}));
    EXPECT_EQ(Events("box"), (std::vector<std::string>{"box " + std::string(kQuestionCaption), "box Fehler..."}));
  }
};

// 32-bit Windows: the program's own registry write is refused.
class RegistryFaultTest : public SwitchFaultFixture, public ::testing::WithParamInterface<Platform> {
 protected:
  Platform Kind() const override { return GetParam(); }
};

// The text ends with what the logon screen will show, read from the switch.
std::string RegistryRefusedText(const std::string& shown) {
  std::string text =
      "Die Einstellung \"OEMBackground\" in der Registrierung\n"
      "konnte nicht gesetzt werden. Beim n\344chsten Start    \n"
      "zeigt der Anmeldebildschirm                         \n";
  text += shown + std::string(52 - shown.size(), ' ') + "\n";
  return text +
         "                                                    \n"
         "Bitte versuchen Sie es noch einmal. Gelingt es      \n"
         "wieder nicht, hindert vielleicht eine               \n"
         "Sicherheitssoftware oder eine Gruppenrichtlinie     \n"
         "Pelmora daran, die Registrierung zu \344ndern.         \n";
}

// The policy beside it is set all the same: it keeps the new image.
TEST_P(RegistryFaultTest, RegistryRefused) {
  machine.Fail(Op::RegCreateKey, kSwitchKey);
  InstallExpecting(RegistryRefusedText("das neue Hintergrundbild."));
  EXPECT_FALSE(Switch().has_value());
  EXPECT_EQ(Policy(), 1u);
}

// The switch was 1 already: the new image will show all the same.
TEST_P(RegistryFaultTest, RegistryRefusedWithTheSwitchAt1) {
  machine.SetRegistryDword(sim::RegistryView::Native, kSwitchKey, "OEMBackground", 1);
  machine.Fail(Op::RegCreateKey, kSwitchKey);
  InstallExpecting(RegistryRefusedText("das neue Hintergrundbild."));
  EXPECT_EQ(Switch(), 1u);
}

// The switch is written, but the policy that keeps it after a change of
// theme is refused: not a success either, and the box names the policy
// (PolicyFaultTest.cpp has every command).
TEST_P(RegistryFaultTest, PolicyRefused) {
  machine.Fail(Op::RegCreateKey, "SOFTWARE\\Policies\\Microsoft\\Windows\\System");
  InstallExpecting(
      "Die Einstellung \"OEMBackground\" ist gesetzt, die  \n"
      "Richtlinie \"UseOEMBackground\" dagegen konnte nicht\n"
      "gesetzt werden.                                   \n"
      "Beim n\344chsten Start zeigt der Anmeldebildschirm   \n"
      "das neue Hintergrundbild.                         \n"
      "                                                  \n"
      "W\344hlt jemand jedoch unter \"Anpassung\" in der      \n"
      "Systemsteuerung ein anderes Design, setzt Windows \n"
      "\"OEMBackground\" auf 0 zur\374ck; dann zeigt der      \n"
      "Anmeldebildschirm das Original Windows            \n"
      "Hintergrundbild.                                  \n"
      "                                                  \n"
      "Bitte versuchen Sie es noch einmal.               \n");
  EXPECT_EQ(Switch(), 1u);
  EXPECT_FALSE(Policy().has_value());
}

INSTANTIATE_TEST_SUITE_P(Windows32, RegistryFaultTest, ::testing::Values(Platform::Windows32), KindName);

// 64-bit Windows: the switch program is missing, fails or never ends, under
// each command. The message names the program that failed and says what the
// logon screen will show with the switch as it is; the restore buttons follow
// the files and the switch.
struct SwitchProgramFault {
  const char* name;
  std::function<void(Machine&, const std::string& program)> fault;
};

const SwitchProgramFault kSwitchProgramFaults[] = {
    {"Missing", [](Machine& m, const std::string& program) { m.Remove(program); }},
    {"ExitCode1", [](Machine& m, const std::string& program) { m.OnProgram(program, [] { return DWORD{1}; }); }},
    {"NeverEnds",
     [](Machine& m, const std::string& program) { m.OnProgram(program, [] { return sim::kStillRunning; }); }},
};

struct SwitchCommandCase {
  const char* name;
  int button;
  bool active;
  bool firstCopy;
  std::optional<DWORD> switchBefore;
  const char* program;
  const char* shown;
  std::vector<std::string> filesAfter;
  bool stockEnabled;
  bool firstEnabled;
  std::optional<DWORD> policyBefore = std::nullopt;  // UseOEMBackground, left by a run before
  std::vector<std::string> filesBefore = {};         // laid in the backgrounds folder: name=content
};

const SwitchCommandCase kSwitchCommandCases[] = {
    {"Install", IDC_CHOOSE_IMAGE, true, true, std::nullopt, kTesmar1, "das Original Windows Hintergrundbild.",
     {"Defaultxxx.jpg=F", "backgroundDefault.jpg=NEW"}, true, true},
    {"InstallSwitchAt1", IDC_CHOOSE_IMAGE, true, true, 1u, kTesmar1, "das neue Hintergrundbild.",
     {"Defaultxxx.jpg=F", "backgroundDefault.jpg=NEW"}, true, true},
    {"StockPlaceholderPlaced", IDC_RESTORE_STOCK, true, false, 1u, kTesmar0, "das Platzhalterbild dummy.jpg.",
     {"Defaultxxx.jpg=X", "backgroundDefault.jpg=placeholder"}, true, true},
    {"StockFirstImageKeptBefore", IDC_RESTORE_STOCK, true, true, 1u, kTesmar0,
     "weiterhin das bisherige Hintergrundbild.", {"Defaultxxx.jpg=F", "backgroundDefault.jpg=X"}, true, true},
    {"StockSwitchNeverSet", IDC_RESTORE_STOCK, true, false, std::nullopt, kTesmar0,
     "das Original Windows Hintergrundbild.", {"Defaultxxx.jpg=X", "backgroundDefault.jpg=placeholder"}, true, true},
    {"FirstSwitchAt0", IDC_RESTORE_FIRST, true, true, 0u, kTesmar1, "das Original Windows Hintergrundbild.",
     {"backgroundDefault.jpg=F"}, true, false},
    {"FirstSwitchAt1", IDC_RESTORE_FIRST, true, true, 1u, kTesmar1, "das erste Hintergrundbild.",
     {"backgroundDefault.jpg=F"}, true, false},
    // A change of theme left the switch at 0; the policy still keeps the folder's image.
    {"InstallPolicyAt1", IDC_CHOOSE_IMAGE, true, true, 0u, kTesmar1, "das neue Hintergrundbild.",
     {"Defaultxxx.jpg=F", "backgroundDefault.jpg=NEW"}, true, true, 1u},
    {"StockPolicyAt1", IDC_RESTORE_STOCK, true, false, 0u, kTesmar0, "das Platzhalterbild dummy.jpg.",
     {"Defaultxxx.jpg=X", "backgroundDefault.jpg=placeholder"}, true, true, 1u},
    // The image too large for the logon screen: Windows' own shows, switch or not.
    {"FirstTooLargeSwitchAt1", IDC_RESTORE_FIRST, true, true, 1u, kTesmar1, "das Original Windows Hintergrundbild.",
     {"backgroundDefault.jpg=F"}, true, false, std::nullopt,
     {"Defaultxxx.jpg=" + Jpeg("F", 249857)}},
    // A maker's shape file for this screen stands in front of the image.
    {"FirstBehindAMakersShapeFile", IDC_RESTORE_FIRST, true, true, 1u, kTesmar1,
     "die Datei background1360x768.jpg.", {"backgroundDefault.jpg=F"}, true, false,
     std::nullopt, {"background1360x768.jpg=" + Jpeg("MAKER")}},
};

std::string SwitchProgramFailedText(const std::string& program, const std::string& shown) {
  std::string text =
      "Die Einstellung \"OEMBackground\" in der Registrierung    \n"
      "konnte nicht gesetzt werden. Das Hilfsprogramm          \n";
  text += program + "\n";
  text +=
      "fehlt oder meldet einen Fehler. Beim n\344chsten Start     \n"
      "zeigt der Anmeldebildschirm                             \n";
  text += shown + std::string(56 - shown.size(), ' ') + "\n";
  return text +
         "                                                        \n"
         "Bitte installieren Sie Pelmora neu und versuchen        \n"
         "Sie es noch einmal.                                     \n";
}

class SwitchProgramFaultTest
    : public CommandFixture,
      public ::testing::WithParamInterface<std::tuple<SwitchProgramFault, SwitchCommandCase>> {
 protected:
  Platform Kind() const override { return Platform::Windows64Wow64; }
};

TEST_P(SwitchProgramFaultTest, ToldInsteadOfTheRestartPrompt) {
  const SwitchProgramFault& fault = std::get<0>(GetParam());
  const SwitchCommandCase& c = std::get<1>(GetParam());
  LayJpegRow(c.active, c.firstCopy);
  for (const std::string& file : c.filesBefore) {
    const size_t equals = file.find('=');
    const std::string path = std::string(native::kBackgrounds) + "\\" + file.substr(0, equals);
    if (machine.Exists(path)) machine.Remove(path);
    machine.AddFile(path, file.substr(equals + 1));
  }
  if (c.switchBefore) machine.SetRegistryDword(sim::RegistryView::Native, kSwitchKey, "OEMBackground", *c.switchBefore);
  if (c.policyBefore) {
    machine.SetRegistryDword(sim::RegistryView::Native, "SOFTWARE\\Policies\\Microsoft\\Windows\\System",
                             "UseOEMBackground", *c.policyBefore);
  }
  machine.AddFile(kChosen, Jpeg("NEW"));
  fault.fault(machine, c.program);
  if (c.button == IDC_CHOOSE_IMAGE) ScriptChoice(kChosen);
  machine.ExpectMessageBox(SwitchProgramFailedText(c.program, c.shown), "Fehler...", kErrorBox, IDOK);
  Run([&](DialogUser& main) {
    main.Click(c.button);
    EXPECT_FALSE(main.Object()->IsModalEnded());
    EXPECT_EQ(main.Enabled(IDC_RESTORE_STOCK), c.stockEnabled);
    EXPECT_EQ(main.Enabled(IDC_RESTORE_FIRST), c.firstEnabled);
  });
  EXPECT_EQ(Backgrounds(), c.filesAfter);
  EXPECT_EQ(Switch(), c.switchBefore);
  ASSERT_FALSE(machine.MessageBoxes().empty());
  EXPECT_EQ(machine.MessageBoxes().back().caption, "Fehler...");
  // The files changed, the switch did not: code 8, an error.
  ASSERT_EQ(machine.ReportedEvents().size(), 1u);
  EXPECT_EQ(machine.ReportedEvents()[0].id, 1008u);
  EXPECT_EQ(machine.ReportedEvents()[0].level, fw::EventLevel::Error);
  EXPECT_EQ(machine.ReportedEvents()[0].strings.back(),
            std::string("Das Hilfsprogramm ") + c.program + " fehlt oder meldet einen Fehler");
  // A hanging program holds the dialog for half a minute at most.
  EXPECT_LE(machine.Now(), 3200u + 30000u);
}

INSTANTIATE_TEST_SUITE_P(Windows64, SwitchProgramFaultTest,
                         ::testing::Combine(::testing::ValuesIn(kSwitchProgramFaults),
                                            ::testing::ValuesIn(kSwitchCommandCases)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

// The first-image copy exists although the start could not record it (the
// state file could not be written): no command overwrites it.
class UnrecordedFirstImageTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    LayImages("X", "F");
    machine.Fail(Op::WriteTextFile, native::kStateFile);
  }
};

TEST_P(UnrecordedFirstImageTest, InstallDiscardsOnlyTheActiveImage) {
  machine.AddFile(kChosen, Jpeg("NEW"));
  ScriptInstall(kChosen);
  Run([](DialogUser& main) {
    EXPECT_EQ(FirstImageSaved(main), 0);
    main.Click(IDC_CHOOSE_IMAGE);
    EXPECT_EQ(FirstImageSaved(main), 1);
    EXPECT_TRUE(main.Enabled(IDC_RESTORE_FIRST));
  });
  EXPECT_EQ(Backgrounds(), (std::vector<std::string>{"Defaultxxx.jpg=F", "backgroundDefault.jpg=NEW"}));
}

TEST_P(UnrecordedFirstImageTest, StockTouchesNoFile) {
  machine.ExpectMessageBox(kStockPrompt, kRestartCaption, kYesNoQuestion, IDNO);
  Run([](DialogUser& main) {
    main.Click(IDC_RESTORE_STOCK);
    EXPECT_EQ(FirstImageSaved(main), 1);
    EXPECT_TRUE(main.Enabled(IDC_RESTORE_FIRST));
  });
  EXPECT_EQ(Backgrounds(), (std::vector<std::string>{"Defaultxxx.jpg=F", "backgroundDefault.jpg=X"}));
  EXPECT_TRUE(machine.FileOperations().empty());
  EXPECT_EQ(Switch(), 0u);
}

INSTANTIATE_TEST_SUITE_P(BothKinds, UnrecordedFirstImageTest, kBothKinds, KindName);

// A chosen file named like the active image, from another folder, lands in
// its place by the copy: no rename onto itself, no error window.
struct SameNameCase {
  const char* name;
  bool active;
  bool firstCopy;
  std::vector<std::string> filesAfter;
};

const SameNameCase kSameNameCases[] = {
    {"A", true, true, {"Defaultxxx.jpg=F", "backgroundDefault.jpg=NEW"}},
    {"B", false, true, {"Defaultxxx.jpg=F", "backgroundDefault.jpg=NEW"}},
    {"C", true, false, {"Defaultxxx.jpg=X", "backgroundDefault.jpg=NEW"}},
    {"D", false, false, {"backgroundDefault.jpg=NEW"}},
};

class SameNameTest : public KindAndCaseTest<SameNameCase> {};

TEST_P(SameNameTest, InstallsWithoutAnErrorWindow) {
  const SameNameCase& c = std::get<1>(GetParam());
  LayRow(c.active, c.firstCopy);
  const std::string chosen = std::string(kPictures) + "\\backgroundDefault.jpg";
  machine.AddFile(chosen, Jpeg("NEW"));
  ScriptInstall(chosen);
  Run([](DialogUser& main) { main.Click(IDC_CHOOSE_IMAGE); });
  EXPECT_EQ(Backgrounds(), c.filesAfter);
  EXPECT_EQ(machine.Read(chosen), Jpeg("NEW"));
  for (const sim::FileOperation& operation : machine.FileOperations()) EXPECT_FALSE(operation.errorWindow);
  EXPECT_EQ(Switch(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, SameNameTest, ::testing::Combine(kBothKinds, ::testing::ValuesIn(kSameNameCases)),
                         KindAndCaseName());

}  // namespace
}  // namespace commands
