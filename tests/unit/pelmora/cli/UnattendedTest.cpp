// Runs that no one watches: msiexec's quiet switches as /quiet, and no box
// where no one sees the desktop, while the exit code and the record stay.
#include "CommandLineTest.h"

namespace cli {
namespace {

using commands::operator<<;  // table rows print as their names

struct QuietCase {
  const char* name;
  const char* quietSwitch;
  int exitCode;
  std::string record;  // after its time stamp
};

const QuietCase kQuietCases[] = {
    {"Q", "/q", 0, "/restore-stock /q\t-\t0\tErledigt\t-"},
    {"QnInCapitals", "/QN", 0, "/restore-stock /QN\t-\t0\tErledigt\t-"},
    {"SilentWithADash", "-Silent", 0, "/restore-stock -Silent\t-\t0\tErledigt\t-"},
    {"Quiet", "/quiet", 0, "/restore-stock /quiet\t-\t0\tErledigt\t-"},
    // msiexec's reduced interface and a near miss stay unknown, without a box.
    {"QbIsNoAlias", "/qb", 1, "/restore-stock /qb\t-\t1\tBefehlszeile fehlerhaft\tUnbekannter Schalter: /qb"},
    {"QuitIsNoAlias", "/quit", 1, "/restore-stock /quit\t-\t1\tBefehlszeile fehlerhaft\tUnbekannter Schalter: /quit"},
};

using QuietAliasTest = KindAndRowTest<QuietCase>;

TEST_P(QuietAliasTest, NoWindowAndTheRecordLine) {
  const QuietCase& c = std::get<1>(GetParam());
  LayImages("X", "F");
  machine.SetRegistryDword(sim::RegistryView::Native, commands::kSwitchKey, "OEMBackground", 1);
  if (c.exitCode == 1) {
    // Bad use without /quiet shows its box where someone sees it; its
    // lines padded to the widest.
    std::string first = std::string("Unbekannter Schalter: ") + c.quietSwitch;
    first.resize(35, ' ');
    machine.ExpectMessageBox(
        first + "\n"
        "                                   \n"
        "Es wurde nichts ge\344ndert.          \n"
        "\"Pelmora.exe /?\" zeigt die Befehle.\n",
        kCommandLineCaption, kExclamation, IDOK);
  }
  EXPECT_EQ(RunWith({"/restore-stock", c.quietSwitch}), c.exitCode);
  EXPECT_EQ(RecordLines(), std::vector<std::string>{c.record});
  if (c.exitCode == 0) {
    ExpectNoWindowAndNoRestart();
    EXPECT_EQ(Switch(), DWORD{0});
  } else {
    EXPECT_EQ(machine.MessageBoxes().size(), 1u);
    EXPECT_EQ(Switch(), DWORD{1}) << "bad use changes nothing";
  }
}

INSTANTIATE_TEST_SUITE_P(Aliases, QuietAliasTest, ::testing::Combine(commands::kBothKinds, ::testing::ValuesIn(kQuietCases)),
                         commands::KindAndCaseName());

struct UnwatchedCase {
  const char* name;
  std::vector<std::string> arguments;  // never /quiet
  int exitCode;
  std::string record;
};

const UnwatchedCase kUnwatchedCases[] = {
    {"Install", {"/install", commands::kChosen}, 0,
     "/install C:\\Users\\Anna\\Pictures\\Urlaub.jpg\tC:\\Users\\Anna\\Pictures\\Urlaub.jpg\t0\tErledigt\t12 Formbilder geschrieben"},
    {"Refused", {"/install", "C:\\Users\\Anna\\Pictures\\fehlt.jpg"}, 4,
     "/install C:\\Users\\Anna\\Pictures\\fehlt.jpg\tC:\\Users\\Anna\\Pictures\\fehlt.jpg\t4\t"
     "Bilddatei fehlt oder ist nicht lesbar\tFile not found. (2)"},
    {"Typo", {"/install", commands::kChosen, "/quite"}, 1,
     "/install C:\\Users\\Anna\\Pictures\\Urlaub.jpg /quite\tC:\\Users\\Anna\\Pictures\\Urlaub.jpg\t"
     "1\tBefehlszeile fehlerhaft\tUnbekannter Schalter: /quite"},
    {"Help", {"/?"}, 0, "/?\t-\t0\tErledigt\t-"},
    {"Status", {"/status"}, 11, "/status\t-\t11\tEigenes Hintergrundbild aktiv\t-"},
};

using UnwatchedTest = KindAndRowTest<UnwatchedCase>;

TEST_P(UnwatchedTest, NoBoxWithoutAVisibleDesktop) {
  const UnwatchedCase& c = std::get<1>(GetParam());
  // A whole JPEG: /status finds an image the logon screen shows.
  LayImages(commands::Jpeg("X"), "F");
  machine.SetRegistryDword(sim::RegistryView::Native, commands::kSwitchKey, "OEMBackground", 1);
  machine.AddFile(commands::kChosen, commands::Jpeg("NEW"));
  machine.SetVisibleDesktop(false);
  machine.SetCommandLine(c.arguments);
  EXPECT_EQ(sim::RunProgram(), c.exitCode);
  EXPECT_EQ(RecordLines(), std::vector<std::string>{c.record});
  ExpectNoWindowAndNoRestart();
}

INSTANTIATE_TEST_SUITE_P(Unwatched, UnwatchedTest,
                         ::testing::Combine(commands::kBothKinds, ::testing::ValuesIn(kUnwatchedCases)),
                         commands::KindAndCaseName());

}  // namespace
}  // namespace cli
