// The three commands on a simulated Windows 7 of either kind: an installed
// program (data folder with placeholder and switch programs), the logon
// folders, and the scripted user in the main dialog.
#pragma once

#include "LabelledJpeg.h"
#include "NativePaths.h"
#include "PelmoraRun.h"
#include "SimTest.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace commands {

// The simulated machine's names that every command test speaks of.
using sim::DialogUser;
using sim::Machine;
using sim::Op;
using sim::Platform;

constexpr const char* kPlaceholder = "C:\\ProgramData\\Bild Windows-Dovuzovaz ZORVAN\\dummy.jpg";
constexpr const char* kTesmar1 = "C:\\ProgramData\\Bild Windows-Dovuzovaz ZORVAN\\Tesmar1.exe";
constexpr const char* kTesmar0 = "C:\\ProgramData\\Bild Windows-Dovuzovaz ZORVAN\\Tesmar0.exe";
constexpr const char* kPlaceholderInBackgrounds = "C:\\Windows\\System32\\oobe\\info\\backgrounds\\dummy.jpg";
constexpr const char* kSwitchKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Authentication\\LogonUI\\Background";
constexpr const char* kPictures = "C:\\Users\\Anna\\Pictures";
constexpr const char* kChosen = "C:\\Users\\Anna\\Pictures\\Urlaub.jpg";

constexpr const char* kRestartCaption = "Neustart...";
constexpr const char* kQuestionCaption = "Hintergrundbild \374bernehmen...";
constexpr const char* kQuestionText =
    "Wollen Sie dieses Bild als Hintergrundbild \n"
    "\374bernehmen?                                \n";
constexpr const char* kInstallPrompt =
    "Um die Einstellungen zu \374bernehmen,             \n"
    "m\374ssen Sie den Computer jetzt neu starten.      \n"
    "                                                \n"
    "Falls Sie den Computer jetzt nicht neu starten, \n"
    "wird das Hintergrundbild beim n\344chsten Start    \n"
    "ge\344ndert.                                       \n"
    "                                                \n"
    "Wollen Sie den Computer jetzt neu starten? \n";
constexpr const char* kStockPrompt =
    "Das Original Windows Hintergrundbild wurde         \n"
    "wiederhergestellt.                                 \n"
    "Um die Einstellungen zu \374bernehmen,                \n"
    "m\374ssen Sie den Computer jetzt neu starten.         \n"
    "                                                   \n"
    "Falls Sie den Computer jetzt nicht neu starten,    \n"
    "wird das Hintergrundbild beim n\344chsten Start       \n"
    "ge\344ndert.                                          \n"
    "                                                   \n"
    "Wollen Sie den Computer jetzt neu starten?         \n";
// The refusal of a file in the backgrounds folder, in its System32 form on both kinds.
constexpr const char* kInBackgroundsFolder =
    "Das ausgew\344hlte Bild liegt schon im Ordner        \n"
    "C:\\Windows\\System32\\oobe\\info\\backgrounds         \n"
    "                                                  \n"
    "W\344hlen Sie bitte ein Bild aus einem anderen Ordner\n"
    "aus, zum Beispiel aus Ihrem Ordner \"Bilder\".      \n";
constexpr const char* kFirstPrompt =
    "Das erste Hintergrundbild wurde wiederhergestellt. \n"
    "                                                   \n"
    "Um die Einstellungen zu \374bernehmen,                \n"
    "m\374ssen Sie den Computer jetzt neu starten.         \n"
    "                                                   \n"
    "Falls Sie den Computer jetzt nicht neu starten,    \n"
    "wird das Hintergrundbild beim n\344chsten Start       \n"
    "ge\344ndert.                                          \n"
    "                                                   \n"
    "Wollen Sie den Computer jetzt neu starten?         \n";
constexpr UINT kYesNoQuestion = 0x24;
constexpr UINT kErrorBox = 0x10;

inline std::string KindName(const ::testing::TestParamInfo<sim::Platform>& info) {
  return info.param == sim::Platform::Windows32 ? "Windows32" : "Windows64";
}

// The set-up for a kind of Windows that the deriving test names.
class CommandFixture : public SimTest {
 protected:
  virtual sim::Platform Kind() const = 0;

  void SetUp() override {
    SimTest::SetUp();
    machine.Reset(Kind());
    machine.AddFolder(native::kDataFolder);
    machine.AddFile(kPlaceholder, "placeholder");
    machine.AddFile(kTesmar1, "MZ");
    machine.AddFile(kTesmar0, "MZ");
    machine.AddFolder(native::kInfo);
    machine.AddFolder(native::kBackgrounds);
    machine.AddFolder(kPictures);
    // The switch programs write the native view, as 64-bit programs do.
    for (DWORD value : {0u, 1u}) {
      machine.OnProgram(value ? kTesmar1 : kTesmar0, [this, value] {
        machine.SetRegistryDword(sim::RegistryView::Native, kSwitchKey, "OEMBackground", value);
        return DWORD{0};
      });
    }
  }

  void TearDown() override {
    // Every system path a command used has the root of the kind it runs on.
    const std::string root = Is32() ? "C:\\Windows\\System32\\" : "C:\\Windows\\SysNative\\";
    for (const std::string& path : machine.PathsUsed()) {
      if (path.rfind("C:\\Windows\\", 0) == 0) EXPECT_EQ(path.rfind(root, 0), 0u) << path;
    }
    // Every box of a command belongs to the main dialog: none can slip behind it.
    for (const sim::MessageBoxCall& box : machine.MessageBoxes()) {
      if (!BoxesBelongToMainDialog()) break;
      EXPECT_EQ(box.ownerCaption, kMainCaption) << box.caption;
      EXPECT_NE(box.owner, nullptr) << box.caption;
    }
    SimTest::TearDown();
  }

  bool Is32() const { return Kind() == sim::Platform::Windows32; }
  std::string Root() const { return Is32() ? "C:\\Windows\\System32" : "C:\\Windows\\SysNative"; }
  // A path below the backgrounds folder as the program names it on this kind.
  std::string Program(const std::string& name) const { return Root() + "\\oobe\\info\\backgrounds\\" + name; }

  // The logon-background files before the program starts; the state file
  // follows from the first-image copy, as at every start.
  void LayImages(std::optional<std::string> active, std::optional<std::string> firstCopy) {
    if (active) machine.AddFile(native::kActiveImage, *active);
    if (firstCopy) machine.AddFile(native::kFirstImageCopy, *firstCopy);
  }

  // Starts the program, acknowledges the notice, runs `inMain` in the main
  // dialog and then presses "Beenden" unless the dialog has ended.
  void Run(std::function<void(sim::DialogUser&)> inMain) {
    machine.OnDialog(kNoticeCaption, AcknowledgeNotice);
    machine.OnDialog(kMainCaption, [inMain](sim::DialogUser& main) {
      inMain(main);
      if (!main.Object()->IsModalEnded()) main.Click(IDOK);
    });
    sim::RunProgram();
  }

  // A table row's layout: "X" the active image, "F" the first-image copy.
  void LayRow(bool active, bool firstCopy) {
    LayImages(active ? std::optional<std::string>("X") : std::nullopt,
              firstCopy ? std::optional<std::string>("F") : std::nullopt);
  }

  // The same row as whole JPEGs, the placeholder too: images the logon
  // screen would show. Their labels list as those of LayRow.
  void LayJpegRow(bool active, bool firstCopy) {
    LayImages(active ? std::optional<std::string>(Jpeg("X")) : std::nullopt,
              firstCopy ? std::optional<std::string>(Jpeg("F")) : std::nullopt);
    machine.Remove(kPlaceholder);
    machine.AddFile(kPlaceholder, Jpeg("placeholder"));
  }

  // The user picks this file and confirms it.
  void ScriptChoice(const std::string& path) {
    machine.AnswerFileDialog(path);
    machine.ExpectMessageBox(kQuestionText, kQuestionCaption, kYesNoQuestion, IDYES);
  }

  // The user picks this file, confirms it and answers the restart prompt.
  void ScriptInstall(const std::string& path, int restartAnswer = IDNO) {
    ScriptChoice(path);
    machine.ExpectMessageBox(kInstallPrompt, kRestartCaption, kYesNoQuestion, restartAnswer);
  }

  // The command of this button stops with this error message; an install
  // gets kChosen (the JPEG "NEW") picked and confirmed first.
  void ScriptFailure(int button, const char* message) {
    machine.AddFile(kChosen, Jpeg("NEW"));
    if (button == IDC_CHOOSE_IMAGE) ScriptChoice(kChosen);
    machine.ExpectMessageBox(message, "Fehler...", kErrorBox, IDOK);
  }

  // The restart prompt of the command of this button, answered No.
  void ScriptPromptOf(int button) {
    const char* prompt = button == IDC_RESTORE_STOCK ? kStockPrompt
                         : button == IDC_RESTORE_FIRST ? kFirstPrompt
                                                       : kInstallPrompt;
    machine.ExpectMessageBox(prompt, kRestartCaption, kYesNoQuestion, IDNO);
  }

  std::optional<DWORD> Switch() const {
    return machine.RegistryDword(sim::RegistryView::Native, kSwitchKey, "OEMBackground");
  }
  // "Always use custom logon background", which the 32-bit program sets beside the switch.
  std::optional<DWORD> Policy() const {
    return machine.RegistryDword(sim::RegistryView::Native, "SOFTWARE\\Policies\\Microsoft\\Windows\\System",
                                 "UseOEMBackground");
  }

  // The active image is a whole JPEG within 249,856 bytes and the simulated
  // 1366 x 768 screen, with the switch at 1; returns its {width, height}.
  std::pair<unsigned, unsigned> ExpectFittingJpegActive() const {
    const std::string active = machine.Read(native::kActiveImage);
    EXPECT_LE(active.size(), 249856u);
    EXPECT_EQ(active.substr(active.size() - 2), "\xFF\xD9");
    const std::pair<unsigned, unsigned> size = FrameSize(active);
    EXPECT_GT(size.first, 0u);
    EXPECT_LE(size.first, 1366u);
    EXPECT_LE(size.second, 768u);
    EXPECT_EQ(Switch(), DWORD{1});
    return size;
  }

  // The events that start with this word, in order.
  std::vector<std::string> Events(const std::string& word) const {
    std::vector<std::string> found;
    for (const std::string& event : machine.Events()) {
      if (event.rfind(word + " ", 0) == 0) found.push_back(event);
    }
    return found;
  }

  // The file events in order: shell copies, deletes and renames, new files
  // written, names found taken, files removed through their handles. The
  // shape files' own events (ShapeTest.cpp tells them) are left out unless
  // asked for.
  std::vector<std::string> FileEvents(bool withShapeFiles = false) const {
    std::vector<std::string> found;
    for (const std::string& event : machine.Events()) {
      if (!withShapeFiles && IsShapeEvent(event)) continue;
      for (const char* word : {"copy ", "delete ", "rename ", "write ", "name-taken ", "delete-handle "}) {
        if (event.rfind(word, 0) == 0) found.push_back(event);
      }
    }
    return found;
  }

  // A shape file's name (background<W>x<H>.jpg), the name it is kept under
  // (Erstes-...) or its transient name (Pelmora-....tmp).
  static bool IsShapeName(std::string name) {
    for (const char* prefix : {"Erstes-", "Pelmora-"}) {
      if (name.rfind(prefix, 0) == 0) name = name.substr(std::string(prefix).size());
    }
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0) name = name.substr(0, name.size() - 4);
    if (name.rfind("background", 0) != 0 || name.size() < 15 || name.compare(name.size() - 4, 4, ".jpg") != 0) {
      return false;
    }
    const std::string size = name.substr(10, name.size() - 14);
    const size_t x = size.find('x');
    return x != std::string::npos && x > 0 && x + 1 < size.size() &&
           size.find_first_not_of("0123456789x") == std::string::npos && size.find('x', x + 1) == std::string::npos;
  }
  // A shell operation on a shape file (its first source's name tells).
  static bool IsShapeOperation(const sim::FileOperation& operation) {
    if (operation.from.empty()) return false;
    const std::string& from = operation.from.front();
    return IsShapeName(from.substr(from.find_last_of('\\') + 1));
  }
  // An event whose last path is a shape name.
  static bool IsShapeEvent(const std::string& event) {
    for (size_t at = event.find("backgrounds\\"); at != std::string::npos; at = event.find("backgrounds\\", at + 1)) {
      const size_t start = at + 12;
      const size_t end = event.find_first_of(" ", start);
      if (IsShapeName(event.substr(start, end == std::string::npos ? std::string::npos : end - start))) return true;
    }
    return false;
  }

  // The sleeps between existence tests: every sleep but the sweep's 20 ms steps.
  std::vector<DWORD> Polls() const {
    std::vector<DWORD> polls;
    for (DWORD sleep : machine.Sleeps()) {
      if (sleep != 20) polls.push_back(sleep);
    }
    return polls;
  }

  // Whether the program's boxes have the main dialog as owner; a run of the
  // command line has no dialog.
  virtual bool BoxesBelongToMainDialog() const { return true; }

  // The file names in the backgrounds folder with their contents; the shape
  // files (ShapeTest.cpp tells them) only when asked for.
  std::vector<std::string> Backgrounds(bool withShapeFiles = false) const {
    std::vector<std::string> files;
    for (const std::string& path : machine.ListBelow(native::kBackgrounds)) {
      if (!withShapeFiles && IsShapeName(path.substr(path.find_last_of('\\') + 1))) continue;
      files.push_back(path.substr(path.find_last_of('\\') + 1) + "=" + LabelOf(machine.Read(path)));
    }
    std::sort(files.begin(), files.end());
    return files;
  }

  static int FirstImageSaved(const sim::DialogUser& main) { return PelmoraDlgProbe::FirstImageSaved(main); }
};

// Run on both kinds of Windows.
class CommandTest : public CommandFixture, public ::testing::WithParamInterface<sim::Platform> {
 protected:
  sim::Platform Kind() const override { return GetParam(); }
};

// A table run on both kinds: each test gets a kind and a row.
template <class Case>
class KindAndCaseTest : public CommandFixture, public ::testing::WithParamInterface<std::tuple<sim::Platform, Case>> {
 protected:
  sim::Platform Kind() const override { return std::get<0>(this->GetParam()); }
};

// A table row prints as its name (in test names and failures).
template <class Case, class = decltype(std::declval<const Case&>().name)>
std::ostream& operator<<(std::ostream& os, const Case& c) {
  return os << c.name;
}

// Test names for a table run on both kinds: "Windows64_<case name>".
struct KindAndCaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<std::tuple<sim::Platform, Case>>& info) const {
    return std::string(std::get<0>(info.param) == sim::Platform::Windows32 ? "Windows32_" : "Windows64_") +
           std::get<1>(info.param).name;
  }
};

inline const auto kBothKinds = ::testing::Values(sim::Platform::Windows32, sim::Platform::Windows64Wow64);

}  // namespace commands
