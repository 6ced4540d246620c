// A command line on a Windows whose logon screen does not read the
// backgrounds folder: the file work is done as on Windows 7, but a result
// that would promise the image ends with 15, which the record explains; a
// refusal or failure keeps its own code, /restore-stock (Windows' own image
// is what it asks for) its 0.
#include "CommandLineTest.h"

namespace cli {
namespace {

using commands::Jpeg;
using commands::kChosen;
using commands::operator<<;  // table rows print as their names

using Image = std::optional<std::string>;

constexpr const char* kWindows10 = "Windows 10.0.18362 zeigt bei der Anmeldung sein eigenes Bild; den Ordner der "
                                   "Hintergrundbilder liest nur Windows 7";

struct OtherWindowsCase {
  const char* name;
  std::vector<std::string> arguments;  // /quiet is added
  Image active;
  Image firstCopy;
  DWORD major, minor, build;
  int exitCode;
  std::vector<std::string> filesAfter;
  std::string recordResult;
};

const std::string kOn10 = std::string("15 Bild bereit, von diesem Windows nicht angezeigt: ") + kWindows10;

const OtherWindowsCase kCases[] = {
    {"InstallOnWindows10", {"/install", kChosen}, "X", std::nullopt, 10, 0, 18362, 15,
     {"Defaultxxx.jpg=X", "backgroundDefault.jpg=NEW"}, kOn10 + ". 12 Formbilder geschrieben"},
    {"InstallOnWindows8", {"/install", kChosen}, "X", std::nullopt, 6, 2, 9200, 15,
     {"Defaultxxx.jpg=X", "backgroundDefault.jpg=NEW"},
     "15 Bild bereit, von diesem Windows nicht angezeigt: Windows 6.2.9200 zeigt bei der Anmeldung sein eigenes "
     "Bild; den Ordner der Hintergrundbilder liest nur Windows 7. 12 Formbilder geschrieben"},
    {"InstallOnServer2008R2", {"/install", kChosen}, "X", std::nullopt, 6, 1, 7600, 0,
     {"Defaultxxx.jpg=X", "backgroundDefault.jpg=NEW"}, "0 Erledigt: 12 Formbilder geschrieben"},
    {"SameImageAgainOnWindows10", {"/install", kChosen}, Jpeg("NEW"), "F", 10, 0, 18362, 15,
     {"Defaultxxx.jpg=F", "backgroundDefault.jpg=NEW"},
     kOn10 + ". Das Bild ist schon das aktive Hintergrundbild. 12 Formbilder geschrieben"},
    {"RestoreFirstOnWindows10", {"/restore-first"}, "NEW", "F", 10, 0, 18362, 15, {"backgroundDefault.jpg=F"}, kOn10},
    {"RestoreStockOnWindows10", {"/restore-stock"}, "X", std::nullopt, 10, 0, 18362, 0,
     {"Defaultxxx.jpg=X", "backgroundDefault.jpg=placeholder"}, "0 Erledigt"},
    {"RefusalOnWindows10", {"/install", "C:\\Users\\Anna\\Pictures\\Gross.jpg"}, "X", "F", 10, 0, 18362, 3,
     {"Defaultxxx.jpg=F", "backgroundDefault.jpg=X"}, "3 Bild zu gro\337"},
    {"NoFirstImageOnWindows10", {"/restore-first"}, "X", std::nullopt, 10, 0, 18362, 6, {"backgroundDefault.jpg=X"},
     "6 Kein erstes Hintergrundbild gesichert"},
    // A whole JPEG: one Windows 7 would show.
    {"StatusOnWindows10", {"/status"}, Jpeg("NEW"), "F", 10, 0, 18362, 15, {"Defaultxxx.jpg=F", "backgroundDefault.jpg=NEW"},
     kOn10},
};

using OtherWindowsTest = KindAndRowTest<OtherWindowsCase>;

TEST_P(OtherWindowsTest, FilesInPlaceExitCodeAndRecord) {
  const OtherWindowsCase& c = std::get<1>(GetParam());
  LayImages(c.active, c.firstCopy);
  machine.SetRegistryDword(sim::RegistryView::Native, commands::kSwitchKey, "OEMBackground", 1);
  machine.AddFile(kChosen, Jpeg("NEW"));
  machine.AddFile("C:\\Users\\Anna\\Pictures\\Gross.jpg", std::string(249857, 'G'));
  machine.SetWindowsVersion(c.major, c.minor, c.build);
  std::vector<std::string> arguments = c.arguments;
  arguments.push_back("/quiet");
  machine.SetCommandLine(arguments);

  EXPECT_EQ(sim::RunProgram(), c.exitCode);
  EXPECT_EQ(Backgrounds(), c.filesAfter);
  const std::vector<std::string> record = RecordLines();
  ASSERT_EQ(record.size(), 1u);
  EXPECT_EQ(ResultOf(record[0]), c.recordResult);
  ExpectNoWindowAndNoRestart();
}

INSTANTIATE_TEST_SUITE_P(OtherWindows, OtherWindowsTest,
                         ::testing::Combine(commands::kBothKinds, ::testing::ValuesIn(kCases)),
                         commands::KindAndCaseName());

class OtherWindowsBoxTest : public CommandLineTest {};

// Without /quiet the box says it as a warning: nothing failed, but nothing
// will show either.
TEST_P(OtherWindowsBoxTest, InstallTellsItInItsBox) {
  LayImages("X", "F");
  machine.AddFile(kChosen, Jpeg("NEW"));
  machine.SetWindowsVersion(10, 0, 18362);
  // The detail, a single line in the record, wrapped to the width of the other boxes.
  machine.ExpectMessageBox(
      "Bild bereit, von diesem Windows nicht angezeigt.    \n"
      "Windows 10.0.18362 zeigt bei der Anmeldung sein     \n"
      "eigenes Bild; den Ordner der Hintergrundbilder liest\n"
      "nur Windows 7. 12 Formbilder geschrieben.           \n"
      "                                                    \n"
      "R\374ckgabewert 15                                     \n",
      kResultCaption, kExclamation, IDOK);
  EXPECT_EQ(RunWith({"/install", kChosen}), 15);
  EXPECT_EQ(machine.Read(native::kActiveImage), Jpeg("NEW"));
}

INSTANTIATE_TEST_SUITE_P(BothKinds, OtherWindowsBoxTest, commands::kBothKinds, commands::KindName);

}  // namespace
}  // namespace cli
