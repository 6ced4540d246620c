// The arguments: each command with "/" or "-" in any case, a quoted path with
// spaces, and bad use, which changes nothing. The help box, a start without
// administrator rights, and the record's bound.
#include "CommandLineTest.h"

namespace cli {
namespace {

using commands::operator<<;  // table rows print as their names
using commands::Jpeg;
using sim::Platform;

constexpr const char* kSpaced = "C:\\Users\\Anna\\Meine Bilder\\Urlaub am See.jpg";

struct ParseCase {
  const char* name;
  std::vector<std::string> arguments;
  int exitCode;
  // The record line after its time stamp.
  std::string record;
};

const ParseCase kParseCases[] = {
    {"Install", {"/install", commands::kChosen, "/quiet"}, 0,
     "/install\tC:\\Users\\Anna\\Pictures\\Urlaub.jpg\t0 Erledigt: 12 Formbilder geschrieben"},
    {"DashesAndCapitals", {"-INSTALL", commands::kChosen, "-Quiet"}, 0,
     "/install\tC:\\Users\\Anna\\Pictures\\Urlaub.jpg\t0 Erledigt: 12 Formbilder geschrieben"},
    {"QuietFirstAndAPathWithSpaces", {"/quiet", "/Install", kSpaced}, 0,
     "/install\tC:\\Users\\Anna\\Meine Bilder\\Urlaub am See.jpg\t0 Erledigt: 12 Formbilder geschrieben"},
    {"RestoreStock", {"/Restore-Stock", "/QUIET"}, 0, "/restore-stock\t-\t0 Erledigt"},
    {"RestoreFirst", {"-restore-first", "/quiet"}, 6, "/restore-first\t-\t6 Kein erstes Hintergrundbild gesichert"},
    {"Status", {"/STATUS", "/quiet"}, 10, "/status\t-\t10 Kein eigenes Bild vorhanden"},
    {"InstallWithoutFile", {"/install", "/quiet"}, 1,
     "/install /quiet\t-\t1 Befehlszeile fehlerhaft: Nach /install fehlt der Name der Bilddatei."},
    {"InstallWithoutFileAtTheEnd", {"/quiet", "/install"}, 1,
     "/quiet /install\t-\t1 Befehlszeile fehlerhaft: Nach /install fehlt der Name der Bilddatei."},
    {"InstallWithAnEmptyFile", {"/install", "", "/quiet"}, 1,
     "/install  /quiet\t-\t1 Befehlszeile fehlerhaft: Nach /install fehlt der Name der Bilddatei."},
    {"UnknownSwitch", {"/restore", "/quiet"}, 1,
     "/restore /quiet\t-\t1 Befehlszeile fehlerhaft: Unbekannter Schalter: /restore"},
    {"ExtraArgument", {"/install", commands::kChosen, "zweites.jpg", "/quiet"}, 1,
     "/install C:\\Users\\Anna\\Pictures\\Urlaub.jpg zweites.jpg /quiet\tC:\\Users\\Anna\\Pictures\\Urlaub.jpg\t"
     "1 Befehlszeile fehlerhaft: \334berz\344hliges Argument: zweites.jpg"},
    {"ArgumentWithoutCommand", {commands::kChosen, "/quiet"}, 1,
     "C:\\Users\\Anna\\Pictures\\Urlaub.jpg /quiet\t-\t1 Befehlszeile fehlerhaft: \334berz\344hliges Argument: "
     "C:\\Users\\Anna\\Pictures\\Urlaub.jpg"},
    {"TwoCommands", {"/status", "/restore-stock", "/quiet"}, 1,
     "/status /restore-stock /quiet\t-\t1 Befehlszeile fehlerhaft: Nur ein Befehl ist erlaubt: /restore-stock ist zu "
     "viel."},
    {"QuietAlone", {"/quiet"}, 1, "/quiet\t-\t1 Befehlszeile fehlerhaft: Es fehlt ein Befehl."},
    {"FitWithInstall", {"/install", commands::kChosen, "/FIT", "/quiet"}, 0,
     "/install\tC:\\Users\\Anna\\Pictures\\Urlaub.jpg\t0 Erledigt: 12 Formbilder geschrieben"},
    {"FitWithAnotherCommand", {"/restore-stock", "/fit", "/quiet"}, 1,
     "/restore-stock /fit /quiet\t-\t1 Befehlszeile fehlerhaft: /fit gibt es nur zusammen mit /install."},
    {"FitAlone", {"-fit", "/quiet"}, 1, "/fit /quiet\t-\t1 Befehlszeile fehlerhaft: Es fehlt ein Befehl."},
};

class ParseTest : public CommandLineFixture, public ::testing::WithParamInterface<ParseCase> {
 protected:
  Platform Kind() const override { return Platform::Windows64Wow64; }
};

TEST_P(ParseTest, ExitCodeAndRecordWithoutAnyWindow) {
  const ParseCase& c = GetParam();
  machine.AddFile(commands::kChosen, Jpeg("NEW"));
  machine.AddFolder("C:\\Users\\Anna\\Meine Bilder");
  machine.AddFile(kSpaced, Jpeg("SEE"));

  machine.SetCommandLine(c.arguments);
  EXPECT_EQ(sim::RunProgram(), c.exitCode);
  EXPECT_EQ(RecordLines(), std::vector<std::string>{c.record});
  ExpectNoWindowAndNoRestart();
  if (c.exitCode == 1) {
    // Bad use changes nothing.
    EXPECT_TRUE(machine.FileOperations().empty());
    EXPECT_TRUE(machine.RegistryCalls().empty());
    EXPECT_TRUE(machine.ProgramStarts().empty());
    EXPECT_TRUE(machine.CreatedFolders().empty());
    EXPECT_FALSE(machine.Exists(native::kStateFile));
  }
}

INSTANTIATE_TEST_SUITE_P(Arguments, ParseTest, ::testing::ValuesIn(kParseCases),
                         [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

class CommandLineBoxTest : public CommandLineFixture {
 protected:
  Platform Kind() const override { return Platform::Windows64Wow64; }
};

TEST_F(CommandLineBoxTest, WithoutArgumentsTheDialogsRunAndNothingIsRecorded) {
  bool mainShown = false;
  ScriptAcknowledgedStart(machine, [&](sim::DialogUser&) { mainShown = true; });
  EXPECT_EQ(RunWith({}), 0);
  EXPECT_TRUE(mainShown);
  EXPECT_FALSE(machine.Exists(kRecord));
}

TEST_F(CommandLineBoxTest, BadUseWithoutQuietSaysWhatIsWrong) {
  machine.ExpectMessageBox(
      "Unbekannter Schalter: /frobnicate  \n"
      "                                   \n"
      "Es wurde nichts ge\344ndert.          \n"
      "\"Pelmora.exe /?\" zeigt die Befehle.\n",
      kCommandLineCaption, kExclamation, IDOK);
  EXPECT_EQ(RunWith({"/frobnicate"}), 1);
  EXPECT_TRUE(machine.FileOperations().empty());
  EXPECT_EQ(machine.MessageBoxes().at(0).owner, nullptr);
}

TEST_F(CommandLineBoxTest, HelpListsTheCommandsAndExitCodes) {
  machine.ExpectMessageBox(
      "Pelmora.exe /install <Datei>   das Bild als Anmeldebild einsetzen   \n"
      "Pelmora.exe /restore-first     das erste Hintergrundbild zur\374ckholen\n"
      "Pelmora.exe /restore-stock     das Original Windows Bild zeigen     \n"
      "Pelmora.exe /status            den Zustand als R\374ckgabewert melden  \n"
      "                                                                    \n"
      "/quiet zu einem Befehl: kein Fenster, auch keine Meldung.           \n"
      "/q, /qn und /silent gelten wie /quiet.                              \n"
      "/fit zu /install: ein zu gro\337es Bild oder eines, das kein           \n"
      "JPEG ist, wird als passende JPEG-Kopie eingesetzt.                  \n"
      "/noshapes zu /install: keine Formbilder (background<B>x<H>.jpg)     \n"
      "neben das Bild schreiben.                                           \n"
      "Ein Neustart wird nie ausgel\366st. Ohne Befehl zeigt                  \n"
      "Pelmora seine Dialoge.                                              \n"
      "                                                                    \n"
      "R\374ckgabewerte:                                                      \n"
      "  0  Erledigt                                                       \n"
      "  1  Befehlszeile fehlerhaft                                        \n"
      "  2  Nicht als Administrator gestartet                              \n"
      "  3  Bild gr\366\337er als 244 KB (249.856 Bytes)                         \n"
      "  4  Bilddatei fehlt oder ist nicht lesbar                          \n"
      "  5  Name der Bilddatei nicht verwendbar                            \n"
      "  6  Kein erstes Hintergrundbild gesichert                          \n"
      "  7  Dateioperation fehlgeschlagen                                  \n"
      "  8  OEMBackground oder Richtlinie nicht gesetzt                    \n"
      "  9  Bild ist kein JPEG (oder gar kein Bild)                        \n"
      " 10  Kein eigenes Bild vorhanden                                    \n"
      " 11  Eigenes Bild aktiv                                             \n"
      " 12  Original Windows Bild aktiv                                    \n"
      " 13  Datenordner nicht sicher                                       \n"
      " 14  Ein anderes Pelmora arbeitet gerade                            \n"
      "                                                                    \n"
      "Jeder Aufruf steht als eine Zeile in                                \n"
      "C:\\ProgramData\\Bild Windows-Dovuzovaz ZORVAN\\Pelmora.log            \n",
      kCommandLineCaption, kInformation, IDOK);
  EXPECT_EQ(RunWith({"/?"}), 0);
  EXPECT_TRUE(machine.FileOperations().empty());
  EXPECT_TRUE(machine.CreatedFolders().empty());
}

TEST_F(CommandLineBoxTest, WithoutAdministratorRightsNothingChanges) {
  LayImages("X", std::nullopt);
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

TEST_F(CommandLineBoxTest, WithoutAdministratorRightsAndQuietNoWindow) {
  machine.SetAdministrator(false);
  EXPECT_EQ(RunWith({"/restore-stock", "/quiet"}), 2);
  ExpectNoWindowAndNoRestart();
  EXPECT_TRUE(machine.RegistryCalls().empty());
  EXPECT_TRUE(machine.ProgramStarts().empty());
}

TEST_F(CommandLineBoxTest, RecordKeepsItsNewestLinesWithinItsBound) {
  std::string old;
  for (int i = 0; i < 1000; ++i) {
    char line[80];
    std::snprintf(line, sizeof(line), "2023-01-01 00:00:00\t/status\t-\t10 alte Zeile %04d ........................\n", i);
    old += line;
  }
  ASSERT_GT(old.size(), 64u * 1024);
  machine.AddFile(kRecord, old);
  EXPECT_EQ(RunWith({"/status", "/quiet"}), 10);
  const std::string text = machine.Read(kRecord);
  EXPECT_LE(text.size(), 32u * 1024 + 100);
  EXPECT_EQ(text.rfind("2024-03-01 08:00:00\t/status\t-\t10 Kein eigenes Bild vorhanden\n"),
            text.size() - std::string("2024-03-01 08:00:00\t/status\t-\t10 Kein eigenes Bild vorhanden\n").size());
  EXPECT_EQ(text.rfind("2023-01-01 00:00:00\t", 0), 0u) << "starts with a whole line";
  EXPECT_NE(text.find("alte Zeile 0999"), std::string::npos);
  EXPECT_EQ(text.find("alte Zeile 0000"), std::string::npos);
  // Below the bound nothing goes.
  EXPECT_EQ(RunWith({"/status", "/quiet"}), 10);
  EXPECT_EQ(machine.Read(kRecord).substr(0, text.size()), text);
}

}  // namespace
}  // namespace cli
