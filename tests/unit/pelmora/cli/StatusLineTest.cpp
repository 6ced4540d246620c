// /status's line on the standard output: the active image's name, size and
// last write (UTC), the switch, the policy and the shape files, one line
// with its CR LF, also with /quiet; other commands and refused runs write none.
#include "CommandLineTest.h"

namespace cli {
namespace {

using commands::operator<<;  // table rows print as their names

// Runs /status on a simulated machine and compares the standard output with one line of
// tab-separated name=value fields. A table row lays the image, the switch, the policy and the
// shape files before the run, since the line tells what the run finds there. The tests after the
// table take the cases around the line: a run that also shows its box, other or refused commands,
// and a run with no standard output to write to.
constexpr const char* kPolicyKey = "SOFTWARE\\Policies\\Microsoft\\Windows\\System";

struct StatusCase {
  const char* name;
  // The file's contents; their length is groesse. With none, name, size and time all say fehlt.
  std::optional<std::string> active;
  // None leaves the value out of the registry, which the line writes as fehlt; 0 is written as 0,
  // though both give schalter-aus.
  std::optional<DWORD> switchValue;
  std::optional<DWORD> policy;
  std::vector<std::string> otherFiles;  // names in the backgrounds folder
  int exitCode;
  std::string line;
};

// The switch comes first among the reasons: "Nothing" also lacks an image and the 7 bytes of
// "StockImageShown" are no JPEG, yet both say schalter-aus. Shape files count by name, in capitals
// too, if both numbers are there and .jpg ends the name: 2 of the 5 in
// "CustomImageWithShapeFiles".
const StatusCase kStatusCases[] = {
    {"Nothing", std::nullopt, std::nullopt, std::nullopt, {}, 10,
     "status=10\tbild=fehlt\tgroesse=fehlt\tzeit=fehlt\tOEMBackground=fehlt\tUseOEMBackground=fehlt\tformbilder=0"
     "\tbildschirm=1366x768\twindows=6.1.7601\tanmeldebild=windows-eigenes\tgrund=schalter-aus\r\n"},
    // An image the logon screen cannot load: Windows' own shows.
    {"CustomImageWithShapeFiles", "twelve bytes", 1, 1,
     {"background1024x768.jpg", "BACKGROUND1280X1024.JPG", "background1024x.jpg", "background1024x768.jpg.bak",
      "backgroundAxB.jpg"},
     12,
     "status=12\tbild=backgroundDefault.jpg\tgroesse=12\tzeit=2024-03-02T09:01:01Z\tOEMBackground=1\t"
     "UseOEMBackground=1\tformbilder=2\tbildschirm=1366x768\twindows=6.1.7601\tanmeldebild=windows-eigenes\tgrund=kein-jpeg\r\n"},
    {"StockImageShown", "1234567", 0, std::nullopt, {"background800x600.jpg"}, 12,
     "status=12\tbild=backgroundDefault.jpg\tgroesse=7\tzeit=2024-03-02T09:01:01Z\tOEMBackground=0\t"
     "UseOEMBackground=fehlt\tformbilder=1\tbildschirm=1366x768\twindows=6.1.7601\tanmeldebild=windows-eigenes\tgrund=schalter-aus\r\n"},
    // The policy left behind without an image: said as it is.
    {"PolicyWithoutImage", std::nullopt, 1, 1, {}, 10,
     "status=10\tbild=fehlt\tgroesse=fehlt\tzeit=fehlt\tOEMBackground=1\tUseOEMBackground=1\tformbilder=0"
     "\tbildschirm=1366x768\twindows=6.1.7601\tanmeldebild=windows-eigenes\tgrund=kein-bild\r\n"},
};

using StatusLineTest = KindAndRowTest<StatusCase>;

TEST_P(StatusLineTest, OneLineOnTheStandardOutput) {
  const StatusCase& c = std::get<1>(GetParam());
  if (c.active) {
    machine.AddFile(native::kActiveImage, *c.active);
    // 25 hours and 61 seconds in milliseconds: counted from 2024-03-01 08:00:00 this gives the
    // 09:01:01 of the next day in the rows.
    machine.SetFileWriteTime(native::kActiveImage, 25 * 3600 * 1000 + 61 * 1000);
  }
  // A single byte, no JPEG, is enough for a shape file to be counted.
  for (const std::string& name : c.otherFiles) machine.AddFile(std::string(native::kBackgrounds) + "\\" + name, "S");
  if (c.switchValue) machine.SetRegistryDword(sim::RegistryView::Native, commands::kSwitchKey, "OEMBackground", *c.switchValue);
  if (c.policy) machine.SetRegistryDword(sim::RegistryView::Native, kPolicyKey, "UseOEMBackground", *c.policy);

  EXPECT_EQ(RunWith({"/status", "/quiet"}), c.exitCode);
  EXPECT_EQ(machine.StandardOutput(), c.line);
  ExpectNoWindowAndNoRestart();
}

INSTANTIATE_TEST_SUITE_P(Status, StatusLineTest, ::testing::Combine(commands::kBothKinds, ::testing::ValuesIn(kStatusCases)),
                         commands::KindAndCaseName());

class StatusCommandTest : public CommandLineTest {};

TEST_P(StatusCommandTest, StatusWithItsBoxPrintsToo) {
  // Set before the run, which meets the box on its way; the lines are padded to the 39 columns of
  // the first.
  machine.ExpectMessageBox(
      "Kein eigenes Hintergrundbild vorhanden.\n"
      "                                       \n"
      "R\374ckgabewert 10                        \n",
      kResultCaption, kInformation, IDOK);
  EXPECT_EQ(RunWith({"/status"}), 10);
  EXPECT_EQ(machine.StandardOutput(),
            "status=10\tbild=fehlt\tgroesse=fehlt\tzeit=fehlt\tOEMBackground=fehlt\tUseOEMBackground=fehlt\tformbilder=0"
            "\tbildschirm=1366x768\twindows=6.1.7601\tanmeldebild=windows-eigenes\tgrund=schalter-aus\r\n");
}

TEST_P(StatusCommandTest, OnlyStatusPrints) {
  LayImages("X", "F");
  machine.SetRegistryDword(sim::RegistryView::Native, commands::kSwitchKey, "OEMBackground", 1);
  EXPECT_EQ(RunWith({"/restore-stock", "/quiet"}), 0);
  // Two commands in one line are bad use, so /status prints nothing although it stands first.
  EXPECT_EQ(RunWith({"/status", "/restore-stock", "/quiet"}), 1);
  machine.SetAdministrator(false);
  // Without administrator rights even /status is refused, with 2 and no line.
  EXPECT_EQ(RunWith({"/status", "/quiet"}), 2);
  EXPECT_EQ(machine.StandardOutput(), "");
}

TEST_P(StatusCommandTest, StatusWithoutAStandardOutputEndsAsUsual) {
  // A whole JPEG, since plain "X" with the switch on would end with 12, not 11.
  LayImages(commands::Jpeg("X"), "F");
  machine.SetRegistryDword(sim::RegistryView::Native, commands::kSwitchKey, "OEMBackground", 1);
  machine.SetStandardOutputGiven(false);
  EXPECT_EQ(RunWith({"/status", "/quiet"}), 11);
  // The detail column stays "-": the record does not mention the line that could not be written.
  EXPECT_EQ(RecordLines(), std::vector<std::string>{"/status /quiet\t-\t11\tEigenes Hintergrundbild aktiv\t-"});
}

INSTANTIATE_TEST_SUITE_P(BothKinds, StatusCommandTest, commands::kBothKinds, commands::KindName);

}  // namespace
}  // namespace cli
