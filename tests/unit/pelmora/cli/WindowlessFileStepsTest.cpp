// No file step of the command line can show a window: its renames and
// deletes are kernel32 calls (no shell operation at all), and no
// critical-error box can appear. The dialog keeps the shell's operations
// with their flags. Both faces write the image's bytes as a new file.
#include "CommandLineTest.h"

#include "storage/FileSteps.h"

namespace cli {
namespace {

using commands::Jpeg;
using commands::kChosen;
using commands::operator<<;  // table rows print as their names
using sim::Op;

// A file step as the trace tells it; "{bg}" stands for the backgrounds
// folder as the program names it on the kind it runs on.
struct StepsCase {
  const char* name;
  bool active;
  bool firstCopy;
  std::vector<std::string> arguments;  // /quiet is added
  int button;                          // the same command in the dialog
  std::vector<std::string> kernelSteps;
  std::vector<std::pair<UINT, WORD>> shellSteps;  // function and flags
};

constexpr UINT kDelete = FO_DELETE;
constexpr UINT kRename = FO_RENAME;
constexpr WORD kQuietFlags = 0x0414;

const StepsCase kStepsCases[] = {
    {"InstallFirstChange", true, false, {"/install", kChosen}, IDC_CHOOSE_IMAGE,
     {"write {bg}\\Urlaub.jpg", "move {bg}\\backgroundDefault.jpg -> {bg}\\Defaultxxx.jpg", "move {bg}\\Urlaub.jpg -> {bg}\\backgroundDefault.jpg"},
     {{kRename, 0}, {kRename, 0}}},
    {"InstallWithTheFirstKept", true, true, {"/install", kChosen}, IDC_CHOOSE_IMAGE,
     {"write {bg}\\Urlaub.jpg", "move {bg}\\backgroundDefault.jpg -> {bg}\\Pelmora-Vorher-1.tmp",
      "move {bg}\\Urlaub.jpg -> {bg}\\backgroundDefault.jpg", "delete {bg}\\Pelmora-Vorher-1.tmp"},
     {{kRename, 0}, {kRename, 0}, {kDelete, kQuietFlags}}},
    {"RestoreFirst", true, true, {"/restore-first"}, IDC_RESTORE_FIRST,
     {"move {bg}\\backgroundDefault.jpg -> {bg}\\Pelmora-Vorher-1.tmp",
      "move {bg}\\Defaultxxx.jpg -> {bg}\\backgroundDefault.jpg", "delete {bg}\\Pelmora-Vorher-1.tmp"},
     {{kRename, 0}, {kRename, 0}, {kDelete, kQuietFlags}}},
    {"RestoreStock", true, false, {"/restore-stock"}, IDC_RESTORE_STOCK,
     {"move {bg}\\backgroundDefault.jpg -> {bg}\\Defaultxxx.jpg",
      "write {bg}\\dummy.jpg",
      "move {bg}\\dummy.jpg -> {bg}\\backgroundDefault.jpg"},
     {{kRename, 0}, {kRename, 0}}},
};

class FileStepsTest : public KindAndRowTest<StepsCase> {
 protected:
  // The trace's copies, moves and deletes.
  std::vector<std::string> FileSteps() const {
    std::vector<std::string> steps;
    for (const std::string& event : machine.Events()) {
      if (IsShapeEvent(event)) continue;  // ShapeTest.cpp tells the shape files' steps
      for (const char* word : {"write ", "copy ", "move ", "delete ", "rename "}) {
        if (event.rfind(word, 0) == 0) steps.push_back(event);
      }
    }
    return steps;
  }

  std::vector<std::string> Expected(const std::vector<std::string>& steps) const {
    const std::string bg = Root() + "\\oobe\\info\\backgrounds";
    std::vector<std::string> expected;
    for (std::string step : steps) {
      for (size_t at; (at = step.find("{bg}")) != std::string::npos;) step.replace(at, 4, bg);
      expected.push_back(step);
    }
    return expected;
  }

  void Lay(const StepsCase& c) {
    LayRow(c.active, c.firstCopy);
    machine.SetRegistryDword(sim::RegistryView::Native, commands::kSwitchKey, "OEMBackground", 1);
    machine.AddFile(kChosen, Jpeg("NEW"));
  }
};

TEST_P(FileStepsTest, CommandLineTakesKernelCallsOnly) {
  const StepsCase& c = std::get<1>(GetParam());
  Lay(c);
  std::vector<std::string> arguments = c.arguments;
  arguments.push_back("/quiet");
  machine.SetCommandLine(arguments);

  EXPECT_EQ(sim::RunProgram(), 0);

  EXPECT_TRUE(machine.FileOperations().empty()) << "a shell file operation may show a window";
  // Renames without MOVEFILE_REPLACE_EXISTING or MOVEFILE_COPY_ALLOWED.
  EXPECT_EQ(FileSteps(), Expected(c.kernelSteps));
  EXPECT_EQ(machine.ErrorMode(), static_cast<UINT>(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX));
  ExpectNoWindowAndNoRestart();
}

TEST_P(FileStepsTest, DialogKeepsTheShellOperationsWithTheirFlags) {
  const StepsCase& c = std::get<1>(GetParam());
  Lay(c);
  if (c.button == IDC_CHOOSE_IMAGE) ScriptChoice(kChosen);
  ScriptPromptOf(c.button);
  Run([&](sim::DialogUser& main) { main.Click(c.button); });

  std::vector<std::pair<UINT, WORD>> shellSteps;
  for (const sim::FileOperation& operation : machine.FileOperations()) {
    if (IsShapeOperation(operation)) continue;
    shellSteps.emplace_back(operation.func, operation.flags);
  }
  EXPECT_EQ(shellSteps, c.shellSteps);
  for (const std::string& step : FileSteps()) EXPECT_EQ(step.rfind("move ", 0), std::string::npos) << step;
  EXPECT_EQ(machine.ErrorMode(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Commands, FileStepsTest, ::testing::Combine(commands::kBothKinds, ::testing::ValuesIn(kStepsCases)),
                         commands::KindAndCaseName());

// A file held open by another program (a scanner): its rename out of the
// way shows late or never. The run waits a bounded time, keeps every image
// and ends without a window.
using WindowlessTest = CommandLineTest;

TEST_P(WindowlessTest, HeldActiveImageEndsBoundedWithoutWindow) {
  LayImages("X", "F");
  machine.AddFile(kChosen, Jpeg("NEW"));
  machine.Delay(Op::Rename, native::kActiveImage, 100000);
  EXPECT_EQ(RunWith({"/install", kChosen, "/quiet"}), 7);
  EXPECT_EQ(Backgrounds(), (std::vector<std::string>{"Defaultxxx.jpg=F", "backgroundDefault.jpg=X"}));
  EXPECT_TRUE(machine.FileOperations().empty());
  ExpectNoWindowAndNoRestart();
  EXPECT_LE(machine.Now(), 6000u);
}

// A reader holds the active image while a command replaces it (a virus
// scanner does so by accident). What the run reports is what stays once the
// reader lets go: the new image where it ended 0, the image before where it
// ended 7.
struct HeldImageCase {
  const char* name;
  std::vector<std::string> arguments;  // /quiet is added
  bool sharesDelete;
  std::function<void(sim::Machine&)> fault;
  int exitCode;
  std::vector<std::string> filesAfter;  // once the reader has let go
};

const std::string kBgPath = native::kBackgrounds;

const HeldImageCase kHeldImageCases[] = {
    {"InstallPastAReaderSharingDelete", {"/install", kChosen}, true, nullptr, 0,
     {"Defaultxxx.jpg=F", "backgroundDefault.jpg=NEW"}},
    {"InstallStoppedByAReaderNotSharingDelete", {"/install", kChosen}, false, nullptr, 7,
     {"Defaultxxx.jpg=F", "backgroundDefault.jpg=X"}},
    {"InstallWhoseCopyCannotTakeTheName", {"/install", kChosen}, true,
     [](sim::Machine& m) { m.Fail(Op::Rename, kBgPath + "\\Urlaub.jpg"); }, 7,
     {"Defaultxxx.jpg=F", "backgroundDefault.jpg=X"}},
    {"RestoreFirstPastAReaderSharingDelete", {"/restore-first"}, true, nullptr, 0, {"backgroundDefault.jpg=F"}},
    {"RestoreFirstWhoseCopyCannotTakeTheName", {"/restore-first"}, true,
     [](sim::Machine& m) { m.Fail(Op::Rename, native::kFirstImageCopy); }, 7,
     {"Defaultxxx.jpg=F", "backgroundDefault.jpg=X"}},
};

class HeldImageTest : public CommandLineFixture,
                      public ::testing::WithParamInterface<std::tuple<sim::Platform, HeldImageCase>> {
 protected:
  sim::Platform Kind() const override { return std::get<0>(GetParam()); }
};

TEST_P(HeldImageTest, TheImageReportedIsThereOnceTheReaderLetsGo) {
  const HeldImageCase& c = std::get<1>(GetParam());
  LayImages("X", "F");
  machine.AddFile(kChosen, Jpeg("NEW"));
  const int reader = machine.HoldOpen(native::kActiveImage, true, c.sharesDelete);
  if (c.fault) c.fault(machine);
  std::vector<std::string> arguments = c.arguments;
  arguments.push_back("/quiet");
  machine.SetCommandLine(arguments);
  EXPECT_EQ(sim::RunProgram(), c.exitCode);
  machine.LetGo(reader);
  EXPECT_EQ(Backgrounds(), c.filesAfter);
  EXPECT_LE(machine.Now(), 6000u);
}

INSTANTIATE_TEST_SUITE_P(Readers, HeldImageTest,
                         ::testing::Combine(commands::kBothKinds, ::testing::ValuesIn(kHeldImageCases)),
                         commands::KindAndCaseName());

// Without /quiet as well: a command line never has anyone to answer a
// shell window (a deployment tool may run it with a user at the screen).
TEST_P(WindowlessTest, WithoutQuietTheSameKernelCalls) {
  LayImages("X", "F");
  machine.AddFile(kChosen, Jpeg("NEW"));
  machine.ExpectMessageBox(
      "Erledigt.                                     \n"
      "Das Bild erscheint nach dem n\344chsten Neustart.\n"
      "                                              \n"
      "R\374ckgabewert 0                                \n",
      kResultCaption, kInformation, IDOK);
  EXPECT_EQ(RunWith({"/install", kChosen}), 0);
  EXPECT_TRUE(machine.FileOperations().empty());
  // The image before moved aside, the image's rename and the twelve shape files'.
  EXPECT_EQ(Events("move").size(), 14u);
  EXPECT_EQ(machine.ErrorMode(), static_cast<UINT>(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX));
}

INSTANTIATE_TEST_SUITE_P(BothKinds, WindowlessTest, commands::kBothKinds, commands::KindName);

// The two ways on a name that is taken: the kernel way fails and leaves
// both files; the shell way with the dialog's flags (0) would ask the user.
class FileStepWayTest : public SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    machine.Reset(sim::Platform::Windows32);
    machine.AddFolder("C:\\B");
    machine.AddFile("C:\\B\\a.jpg", "A");
    machine.AddFile("C:\\B\\b.jpg", "B");
  }
};

TEST_F(FileStepWayTest, KernelRenameOntoATakenNameFailsWithoutWindow) {
  EXPECT_FALSE(RenameFileStep(FileStepWay::Kernel, "C:\\B\\a.jpg", "C:\\B\\b.jpg"));
  EXPECT_EQ(machine.Read("C:\\B\\a.jpg"), "A");
  EXPECT_EQ(machine.Read("C:\\B\\b.jpg"), "B");
  EXPECT_TRUE(machine.FileOperations().empty());
  EXPECT_EQ(machine.Events(), std::vector<std::string>{"move C:\\B\\a.jpg -> C:\\B\\b.jpg"});
}

TEST_F(FileStepWayTest, ShellRenameOntoATakenNameMayShowAWindow) {
  EXPECT_FALSE(RenameFileStep(FileStepWay::Shell, "C:\\B\\a.jpg", "C:\\B\\b.jpg"));
  ASSERT_EQ(machine.FileOperations().size(), 1u);
  EXPECT_TRUE(machine.FileOperations()[0].errorWindow);
}

TEST_F(FileStepWayTest, KernelStepsFailAsFaultsSay) {
  machine.Fail(Op::Rename, "C:\\B\\a.jpg");
  machine.Fail(Op::Delete, "C:\\B\\b.jpg");
  EXPECT_FALSE(RenameFileStep(FileStepWay::Kernel, "C:\\B\\a.jpg", "C:\\B\\c.jpg"));
  EXPECT_FALSE(DeleteFileStep(FileStepWay::Kernel, "C:\\B\\b.jpg"));
  EXPECT_TRUE(machine.Exists("C:\\B\\a.jpg"));
  EXPECT_FALSE(machine.Exists("C:\\B\\c.jpg"));
  EXPECT_TRUE(machine.Exists("C:\\B\\b.jpg"));
  machine.ClearFaults();
  EXPECT_TRUE(RenameFileStep(FileStepWay::Kernel, "C:\\B\\a.jpg", "C:\\B\\c.jpg"));
  EXPECT_TRUE(DeleteFileStep(FileStepWay::Kernel, "C:\\B\\b.jpg"));
  EXPECT_EQ(machine.Read("C:\\B\\c.jpg"), "A");
  EXPECT_FALSE(machine.Exists("C:\\B\\a.jpg"));
  EXPECT_FALSE(machine.Exists("C:\\B\\b.jpg"));
}

}  // namespace
}  // namespace cli
