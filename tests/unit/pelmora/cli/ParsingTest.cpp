// The arguments: each command with "/" or "-" in any case, a quoted path with
// spaces, and bad use, which changes nothing. The help box, a start without
// administrator rights, and the record's bound.
#include "CommandLineTest.h"

namespace cli {
namespace {

using commands::operator<<;  // table rows print as their names
using commands::Jpeg;
using sim::Platform;

// The spaces make the record put this path in quotes in its command line column, while the file
// column holds it bare. The QuietFirstAndAPathWithSpaces row checks both.
constexpr const char* kSpaced = "C:\\Users\\Anna\\Meine Bilder\\Urlaub am See.jpg";

// One command line and what a single run of it must leave: the exit code and the whole record
// line, compared as exact text.
struct ParseCase {
  const char* name;
  std::vector<std::string> arguments;
  // A 1 here also switches on the checks that nothing was changed. 6 and 10 do not, since they are
  // results of a command that was understood.
  int exitCode;
  // The record line from its command line on.
  std::string record;
};

// The record's columns, split by tabs, are command line, image file, exit code, result and detail,
// with "-" for an empty one. The command line keeps its spelling, the detail may not: "-FIT" stays
// "-FIT" in the first column but is named "/FIT" in the last. The file column is filled once
// /install has its file, even if a later argument is refused, as in ExtraArgument. Umlauts are
// octal escapes, which end after three digits; a hex escape would swallow the "b" that follows in
// "\334berz".
const ParseCase kParseCases[] = {
    {"Install", {"/install", commands::kChosen, "/quiet"}, 0,
     "/install C:\\Users\\Anna\\Pictures\\Urlaub.jpg /quiet\tC:\\Users\\Anna\\Pictures\\Urlaub.jpg\t0\tErledigt\t12 Formbilder geschrieben"},
    {"DashesAndCapitals", {"-INSTALL", commands::kChosen, "-Quiet"}, 0,
     "-INSTALL C:\\Users\\Anna\\Pictures\\Urlaub.jpg -Quiet\tC:\\Users\\Anna\\Pictures\\Urlaub.jpg\t0\tErledigt\t12 Formbilder geschrieben"},
    {"QuietFirstAndAPathWithSpaces", {"/quiet", "/Install", kSpaced}, 0,
     "/quiet /Install \"C:\\Users\\Anna\\Meine Bilder\\Urlaub am See.jpg\"\t"
     "C:\\Users\\Anna\\Meine Bilder\\Urlaub am See.jpg\t0\tErledigt\t12 Formbilder geschrieben"},
    {"RestoreStock", {"/Restore-Stock", "/QUIET"}, 0, "/Restore-Stock /QUIET\t-\t0\tErledigt\t-"},
    {"RestoreFirst", {"-restore-first", "/quiet"}, 6,
     "-restore-first /quiet\t-\t6\tKein erstes Hintergrundbild gesichert\t-"},
    {"Status", {"/STATUS", "/quiet"}, 10, "/STATUS /quiet\t-\t10\tKein eigenes Hintergrundbild vorhanden\t-"},
    {"InstallWithoutFile", {"/install", "/quiet"}, 1,
     "/install /quiet\t-\t1\tBefehlszeile fehlerhaft\tNach /install muss der Name der Bilddatei folgen, nicht /quiet."},
    // The file follows /install directly, as the syntax shows: one that comes
    // after a switch is not taken for it.
    {"InstallWithNoShapesBeforeTheFile", {"/install", "/noshapes", commands::kChosen, "/quiet"}, 1,
     "/install /noshapes C:\\Users\\Anna\\Pictures\\Urlaub.jpg /quiet\t-\t1\tBefehlszeile fehlerhaft\t"
     "Nach /install muss der Name der Bilddatei folgen, nicht /noshapes."},
    {"InstallWithFitBeforeTheFile", {"-install", "-FIT", commands::kChosen, "-q"}, 1,
     "-install -FIT C:\\Users\\Anna\\Pictures\\Urlaub.jpg -q\t-\t1\tBefehlszeile fehlerhaft\t"
     "Nach /install muss der Name der Bilddatei folgen, nicht /FIT."},
    {"InstallWithoutFileAtTheEnd", {"/quiet", "/install"}, 1,
     "/quiet /install\t-\t1\tBefehlszeile fehlerhaft\tNach /install fehlt der Name der Bilddatei."},
    {"InstallWithAnEmptyFile", {"/install", "", "/quiet"}, 1,
     "/install \"\" /quiet\t-\t1\tBefehlszeile fehlerhaft\tNach /install fehlt der Name der Bilddatei."},
    {"UnknownSwitch", {"/restore", "/quiet"}, 1,
     "/restore /quiet\t-\t1\tBefehlszeile fehlerhaft\tUnbekannter Schalter: /restore"},
    {"ExtraArgument", {"/install", commands::kChosen, "zweites.jpg", "/quiet"}, 1,
     "/install C:\\Users\\Anna\\Pictures\\Urlaub.jpg zweites.jpg /quiet\tC:\\Users\\Anna\\Pictures\\Urlaub.jpg\t"
     "1\tBefehlszeile fehlerhaft\t\334berz\344hliges Argument: zweites.jpg"},
    {"ArgumentWithoutCommand", {commands::kChosen, "/quiet"}, 1,
     "C:\\Users\\Anna\\Pictures\\Urlaub.jpg /quiet\t-\t1\tBefehlszeile fehlerhaft\t\334berz\344hliges Argument: "
     "C:\\Users\\Anna\\Pictures\\Urlaub.jpg"},
    {"TwoCommands", {"/status", "/restore-stock", "/quiet"}, 1,
     "/status /restore-stock /quiet\t-\t1\tBefehlszeile fehlerhaft\tNur ein Befehl ist erlaubt: /restore-stock ist "
     "zu viel."},
    {"QuietAlone", {"/quiet"}, 1, "/quiet\t-\t1\tBefehlszeile fehlerhaft\tEs fehlt ein Befehl."},
    {"FitWithInstall", {"/install", commands::kChosen, "/FIT", "/quiet"}, 0,
     "/install C:\\Users\\Anna\\Pictures\\Urlaub.jpg /FIT /quiet\tC:\\Users\\Anna\\Pictures\\Urlaub.jpg\t0\t"
     "Erledigt\t12 Formbilder geschrieben"},
    {"FitWithAnotherCommand", {"/restore-stock", "/fit", "/quiet"}, 1,
     "/restore-stock /fit /quiet\t-\t1\tBefehlszeile fehlerhaft\t/fit gibt es nur zusammen mit /install."},
    {"FitAlone", {"-fit", "/quiet"}, 1, "-fit /quiet\t-\t1\tBefehlszeile fehlerhaft\tEs fehlt ein Befehl."},
};

// The rows run on one platform, unlike the KindAndRowTest suites, which combine their rows with
// both kinds.
class ParseTest : public CommandLineFixture, public ::testing::WithParamInterface<ParseCase> {
 protected:
  Platform Kind() const override { return Platform::Windows64Wow64; }
};

// Both images exist for all rows, so a row that ends with 1 does so because of its arguments and
// not because a file is missing.
TEST_P(ParseTest, ExitCodeAndRecordWithoutAnyWindow) {
  const ParseCase& c = GetParam();
  machine.AddFile(commands::kChosen, Jpeg("NEW"));
  machine.AddFolder("C:\\Users\\Anna\\Meine Bilder");
  machine.AddFile(kSpaced, Jpeg("SEE"));

  machine.SetCommandLine(c.arguments);
  EXPECT_EQ(sim::RunProgram(), c.exitCode);
  // Comparing the whole list also proves that the run wrote exactly one line, bad use included.
  EXPECT_EQ(RecordLines(), std::vector<std::string>{c.record});
  ExpectNoWindowAndNoRestart();
  if (c.exitCode == 1) {
    // Bad use changes nothing.
    EXPECT_TRUE(machine.FileOperations().empty());
    EXPECT_TRUE(machine.RegistryCalls().empty());
    EXPECT_TRUE(machine.ProgramStarts().empty());
    EXPECT_TRUE(machine.CreatedFolders().empty());
    // The state file would show that a command had begun its work. The record is left out of these
    // checks because bad use is written there too.
    EXPECT_FALSE(machine.Exists(native::kStateFile));
  }
}

// The row's name becomes part of the test's name, so it must be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Arguments, ParseTest, ::testing::ValuesIn(kParseCases),
                         [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

// Runs without /quiet, where a box must appear with the exact text, caption, icon and answer, and
// the cases next to them that show none. A box has to be announced before the run starts.
class CommandLineBoxTest : public CommandLineFixture {
 protected:
  Platform Kind() const override { return Platform::Windows64Wow64; }
};

TEST_F(CommandLineBoxTest, WithoutArgumentsTheDialogsRunAndNothingIsRecorded) {
  // Exit code 0 alone would not prove that the main dialog appeared, so the scripted user sets
  // this flag.
  bool mainShown = false;
  ScriptAcknowledgedStart(machine, [&](sim::DialogUser&) { mainShown = true; });
  EXPECT_EQ(RunWith({}), 0);
  EXPECT_TRUE(mainShown);
  // Not even an empty record is created, whereas a run with arguments leaves a line.
  EXPECT_FALSE(machine.Exists(kRecord));
}

TEST_F(CommandLineBoxTest, BadUseWithoutQuietSaysWhatIsWrong) {
  // Lines are padded with spaces to the longest one, here the last with 35 characters: "Es wurde
  // nichts ge\344ndert." has 25 and gets 10 more.
  machine.ExpectMessageBox(
      "Unbekannter Schalter: /frobnicate  \n"
      "                                   \n"
      "Es wurde nichts ge\344ndert.          \n"
      "\"Pelmora.exe /?\" zeigt die Befehle.\n",
      kCommandLineCaption, kExclamation, IDOK);
  EXPECT_EQ(RunWith({"/frobnicate"}), 1);
  EXPECT_TRUE(machine.FileOperations().empty());
  // The command line has no window of its own to own the box. at(0) throws if no box was shown.
  EXPECT_EQ(machine.MessageBoxes().at(0).owner, nullptr);
}

TEST_F(CommandLineBoxTest, HelpListsTheCommandsAndExitCodes) {
  machine.ExpectMessageBox(kHelpText, kCommandLineCaption, kInformation, IDOK);
  // Help counts as success, so it ends with 0 and not with the 1 of bad use.
  EXPECT_EQ(RunWith({"/?"}), 0);
  EXPECT_TRUE(machine.FileOperations().empty());
  EXPECT_TRUE(machine.CreatedFolders().empty());
}

TEST_F(CommandLineBoxTest, WithoutAdministratorRightsNothingChanges) {
  LayImages("X", std::nullopt);
  // The chosen image is present and valid, so the missing rights are the one reason left for the
  // 2.
  machine.AddFile(commands::kChosen, Jpeg("NEW"));
  machine.SetAdministrator(false);
  machine.ExpectMessageBox(
      "Nicht als Administrator gestartet.\n"
      "                                  \n"
      "R\374ckgabewert 2                    \n",
      kResultCaption, kError, IDOK);
  EXPECT_EQ(RunWith({"/install", commands::kChosen}), 2);
  EXPECT_EQ(Backgrounds(), std::vector<std::string>{"backgroundDefault.jpg=X"});
  EXPECT_TRUE(machine.FileOperations().empty());
  EXPECT_TRUE(machine.ProgramStarts().empty());
  EXPECT_FALSE(machine.Exists(native::kStateFile));
}

// The same refusal with /quiet: the exit code stays 2, but no box is announced, so one that
// appeared would be an error.
TEST_F(CommandLineBoxTest, WithoutAdministratorRightsAndQuietNoWindow) {
  machine.SetAdministrator(false);
  EXPECT_EQ(RunWith({"/restore-stock", "/quiet"}), 2);
  ExpectNoWindowAndNoRestart();
  EXPECT_TRUE(machine.RegistryCalls().empty());
  EXPECT_TRUE(machine.ProgramStarts().empty());
}

class CodePageTest : public CommandLineFixture {
 protected:
  Platform Kind() const override { return Platform::Windows64Wow64; }
};

// A full-width quotation mark (U+FF02) in a quoted path reaches the program
// as a plain one, and the rest of the path becomes switches:
// /install "C:\...\Urlaub.jpg<U+FF02> /noshapes <U+FF02>/q" /quiet.
TEST_F(CodePageTest, ArgumentsThatAreNotWhatWasGivenAreRefused) {
  machine.AddFile(commands::kChosen, Jpeg("NEW"));
  // The arguments as the program receives them, already split: what was one quoted path is now a
  // file and two switches. They look like ordinary use, so the refusal has to come from the flag
  // set next.
  machine.SetCommandLine({"/install", commands::kChosen, "/noshapes", "/q", "/quiet"});
  machine.SetCommandLineFitsCodePage(false);
  EXPECT_EQ(sim::RunProgram(), 1);
  // The file column is filled although the run is refused, and the detail gives the character set
  // as the reason instead of blaming one argument.
  EXPECT_EQ(RecordLines(), std::vector<std::string>{
                               "/install C:\\Users\\Anna\\Pictures\\Urlaub.jpg /noshapes /q /quiet\t"
                               "C:\\Users\\Anna\\Pictures\\Urlaub.jpg\t1\tBefehlszeile fehlerhaft\tDie Befehlszeile "
                               "enth\344lt ein Zeichen au\337erhalb des ANSI-Zeichensatzes; Windows h\344tte es durch ein "
                               "anderes ersetzt."});
  ExpectNoWindowAndNoRestart();
  // The image named in the arguments exists, so without the refusal an install could have gone
  // ahead with switches nobody gave.
  EXPECT_TRUE(machine.FileOperations().empty());
  EXPECT_TRUE(machine.RegistryCalls().empty());
  EXPECT_FALSE(machine.Exists(native::kStateFile));
}

}  // namespace
}  // namespace cli
