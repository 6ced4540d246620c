// A command whose awaited change does not happen, or that would lose an
// image as the steps were first laid out: it tells the user what did not
// happen, runs no sweep, sets no switch, asks nothing about a restart, keeps
// every image, and leaves the restore buttons matching the files.
#include "CommandTest.h"
#include "CommandTexts.h"

#include <functional>

namespace commands {
namespace {

using commands::operator<<;  // table rows print as their names
using sim::DialogUser;
using sim::Machine;
using sim::Op;
using sim::Platform;

const std::string kBg = native::kBackgrounds;
const std::string kCopyTarget = kBg + "\\Urlaub.jpg";

struct FaultCase {
  const char* name;
  int button;
  bool active;
  bool firstCopy;
  std::function<void(Machine&)> fault;
  std::function<CString()> message;
  std::vector<std::string> filesAfter;
  bool firstEnabled;
  bool stockEnabled;
};

const FaultCase kFaultCases[] = {
    {"CopyRefused", IDC_CHOOSE_IMAGE, false, false, [](Machine& m) { m.Fail(Op::Copy, kCopyTarget); },
     CopyNotArrivedText, {}, false, false},
    {"CopyNeverArrives", IDC_CHOOSE_IMAGE, false, false, [](Machine& m) { m.Delay(Op::Copy, kCopyTarget, 1000); },
     CopyNotArrivedText, {}, false, false},
    // The first image is kept already when the copy fails: it is not lost.
    {"CopyNeverArrivesAfterTheFirstImageWasKept", IDC_CHOOSE_IMAGE, true, false,
     [](Machine& m) { m.Delay(Op::Copy, kCopyTarget, 1000); }, CopyNotArrivedText, {"Defaultxxx.jpg=X"}, true, true},
    {"KeepingTheFirstImageRefused", IDC_CHOOSE_IMAGE, true, false,
     [](Machine& m) { m.Fail(Op::Rename, native::kActiveImage); }, FirstImageNotKeptText,
     {"backgroundDefault.jpg=X"}, false, true},
    // The copy is there but the old image stays: the copy goes again.
    {"DeletingTheOldImageRefused", IDC_CHOOSE_IMAGE, true, true,
     [](Machine& m) { m.Fail(Op::Delete, native::kActiveImage); }, OldImageNotDeletedText,
     {"Defaultxxx.jpg=F", "backgroundDefault.jpg=X"}, true, true},
    {"ActivatingTheCopyRefused", IDC_CHOOSE_IMAGE, false, false, [](Machine& m) { m.Fail(Op::Rename, kCopyTarget); },
     ImageNotActivatedText, {"Urlaub.jpg=NEW"}, false, false},
    {"PlaceholderMissing", IDC_RESTORE_STOCK, true, false, [](Machine& m) { m.Remove(kPlaceholder); },
     [] { return PlaceholderMissingText(kPlaceholder); }, {"backgroundDefault.jpg=X"}, false, true},
    {"PlaceholderNeverArrives", IDC_RESTORE_STOCK, true, false,
     [](Machine& m) { m.Delay(Op::Copy, kPlaceholderInBackgrounds, 1000); }, PlaceholderNotArrivedText,
     {"Defaultxxx.jpg=X"}, true, true},
    {"StockKeepingTheFirstImageRefused", IDC_RESTORE_STOCK, true, false,
     [](Machine& m) { m.Fail(Op::Rename, native::kActiveImage); }, FirstImageNotKeptText,
     {"backgroundDefault.jpg=X"}, false, true},
    // Removed by hand while the program runs: the active image must stay.
    {"FirstImageCopyRemovedByHand", IDC_RESTORE_FIRST, true, true,
     [](Machine& m) { m.Remove(native::kFirstImageCopy); }, FirstImageMissingText, {"backgroundDefault.jpg=X"}, false,
     true},
    {"FirstImageDeleteRefused", IDC_RESTORE_FIRST, true, true,
     [](Machine& m) { m.Fail(Op::Delete, native::kActiveImage); }, OldImageNotDeletedText,
     {"Defaultxxx.jpg=F", "backgroundDefault.jpg=X"}, true, true},
    {"FirstImageRenameRefused", IDC_RESTORE_FIRST, true, true,
     [](Machine& m) { m.Fail(Op::Rename, native::kFirstImageCopy); }, FirstImageNotRestoredText,
     {"Defaultxxx.jpg=F"}, true, true},
};

class FaultCaseTest : public CommandFixture, public ::testing::WithParamInterface<std::tuple<Platform, FaultCase>> {
 protected:
  Platform Kind() const override { return std::get<0>(GetParam()); }
};

TEST_P(FaultCaseTest, ToldKeepsEveryImageAndSetsNothing) {
  const FaultCase& c = std::get<1>(GetParam());
  LayImages(c.active ? std::optional<std::string>("X") : std::nullopt,
            c.firstCopy ? std::optional<std::string>("F") : std::nullopt);
  machine.AddFile(kChosen, "NEW");
  if (c.button == IDC_CHOOSE_IMAGE) {
    machine.AnswerFileDialog(std::string(kChosen));
    machine.ExpectMessageBox(kQuestionText, kQuestionCaption, kYesNoQuestion, IDYES);
  }
  machine.ExpectMessageBox(c.message().Str(), "Fehler...", kErrorBox, IDOK);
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
  EXPECT_EQ(machine.Read(kChosen), "NEW");
  EXPECT_TRUE(Events("pos").empty());
  EXPECT_FALSE(Switch().has_value());
  EXPECT_TRUE(machine.ProgramStarts().empty());
  // Every wait gives up after a few seconds.
  EXPECT_LE(machine.Now(), 6000u);
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultCaseTest, ::testing::Combine(kBothKinds, ::testing::ValuesIn(kFaultCases)),
                         KindAndCaseName());

class SwitchFaultFixture : public CommandFixture {
 protected:
  void InstallExpecting(const CString& failure) {
    LayImages("X", "F");
    machine.AddFile(kChosen, "NEW");
    machine.AnswerFileDialog(std::string(kChosen));
    machine.ExpectMessageBox(kQuestionText, kQuestionCaption, kYesNoQuestion, IDYES);
    machine.ExpectMessageBox(failure.Str(), "Fehler...", kErrorBox, IDOK);
    Run([](DialogUser& main) {
      main.Click(IDC_CHOOSE_IMAGE);
      EXPECT_FALSE(main.Object()->IsModalEnded());
    });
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

TEST_P(RegistryFaultTest, RegistryRefused) {
  machine.Fail(Op::RegCreateKey, kSwitchKey);
  InstallExpecting(SwitchNotWrittenText());
  EXPECT_FALSE(Switch().has_value());
}

// The switch is written, but the policy that keeps it after a change of
// theme is refused: not a success either.
TEST_P(RegistryFaultTest, PolicyRefused) {
  machine.Fail(Op::RegCreateKey, "SOFTWARE\\Policies\\Microsoft\\Windows\\System");
  InstallExpecting(SwitchNotWrittenText());
  EXPECT_EQ(Switch(), 1u);
  EXPECT_FALSE(Policy().has_value());
}

INSTANTIATE_TEST_SUITE_P(Windows32, RegistryFaultTest, ::testing::Values(Platform::Windows32), KindName);

// 64-bit Windows: the switch program is missing, fails or never ends.
struct SwitchProgramFault {
  const char* name;
  std::function<void(Machine&)> fault;
};

const SwitchProgramFault kSwitchProgramFaults[] = {
    {"Missing", [](Machine& m) { m.Remove(kTesmar1); }},
    {"ExitCode1", [](Machine& m) { m.OnProgram(kTesmar1, [] { return DWORD{1}; }); }},
    {"NeverEnds", [](Machine& m) { m.OnProgram(kTesmar1, [] { return sim::kStillRunning; }); }},
};

class SwitchProgramFaultTest : public SwitchFaultFixture, public ::testing::WithParamInterface<SwitchProgramFault> {
 protected:
  Platform Kind() const override { return Platform::Windows64Wow64; }
};

TEST_P(SwitchProgramFaultTest, ToldInsteadOfTheRestartPrompt) {
  GetParam().fault(machine);
  InstallExpecting(SwitchProgramFailedText(kTesmar1));
  EXPECT_FALSE(Switch().has_value());
  // A hanging program holds the dialog for half a minute at most.
  EXPECT_LE(machine.Now(), 3200u + 30000u);
}

INSTANTIATE_TEST_SUITE_P(Windows64, SwitchProgramFaultTest, ::testing::ValuesIn(kSwitchProgramFaults),
                         [](const auto& info) { return std::string(info.param.name); });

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
  machine.AddFile(kChosen, "NEW");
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

class SameNameTest : public CommandFixture, public ::testing::WithParamInterface<std::tuple<Platform, SameNameCase>> {
 protected:
  Platform Kind() const override { return std::get<0>(GetParam()); }
};

TEST_P(SameNameTest, InstallsWithoutAnErrorWindow) {
  const SameNameCase& c = std::get<1>(GetParam());
  LayImages(c.active ? std::optional<std::string>("X") : std::nullopt,
            c.firstCopy ? std::optional<std::string>("F") : std::nullopt);
  const std::string chosen = std::string(kPictures) + "\\backgroundDefault.jpg";
  machine.AddFile(chosen, "NEW");
  ScriptInstall(chosen);
  Run([](DialogUser& main) { main.Click(IDC_CHOOSE_IMAGE); });
  EXPECT_EQ(Backgrounds(), c.filesAfter);
  EXPECT_EQ(machine.Read(chosen), "NEW");
  for (const sim::FileOperation& operation : machine.FileOperations()) EXPECT_FALSE(operation.errorWindow);
  EXPECT_EQ(Switch(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, SameNameTest, ::testing::Combine(kBothKinds, ::testing::ValuesIn(kSameNameCases)),
                         KindAndCaseName());

}  // namespace
}  // namespace commands
