// Each command from the command line on both kinds of Windows: the files,
// the switch (in the native view), the state file and the exit code; the
// refusals and the faults; no window with /quiet and never a restart.
#include "CommandLineTest.h"

#include <functional>
#include <optional>

namespace cli {
namespace {

using commands::Jpeg;
using commands::kChosen;
using commands::kTesmar0;
using commands::kTesmar1;
using commands::operator<<;  // table rows print as their names
using sim::Machine;
using sim::Op;
using sim::Platform;

using Image = std::optional<std::string>;
using Files = std::vector<std::string>;

// One row holds the state before the run, the arguments and the state expected after it. An empty
// optional means that the image or the registry value does not exist, which is not the same as a
// switch of 0.
struct CommandCase {
  const char* name;
  std::vector<std::string> arguments;  // /quiet is added
  Image active;
  Image firstCopy;
  std::optional<DWORD> switchBefore;
  int exitCode;
  // Compared as a whole and in order, each entry as "name=content", so a file too many fails as
  // well as one missing. An image made by Jpeg(\"NEW\") is listed as plain NEW, and the shape
  // images an install reports are not listed.
  Files filesAfter;
  std::optional<DWORD> switchAfter;
  // Compared with what ResultOf returns, so it holds the code, the meaning and, where there is
  // one, the detail: "0 Erledigt" or "0 Erledigt: 12 Formbilder geschrieben".
  std::string recordResult;  // the record line's last field
};

// The rows fix these rules. The image shown so far becomes Defaultxxx.jpg only while no first
// image is kept; a later install leaves F alone. Restoring the first image uses the copy up:
// Defaultxxx.jpg is gone afterwards. Restoring the stock image with a first image kept leaves the
// active file and only sets the switch to 0. For /status a missing image gives 10 even with the
// switch at 1, and a missing switch counts like 0 and gives 12.
const CommandCase kCommandCases[] = {
    // The first change keeps the image shown until now as the first image.
    {"InstallFirstChange", {"/install", kChosen}, "X", std::nullopt, std::nullopt, 0,
     {"Defaultxxx.jpg=X", "backgroundDefault.jpg=NEW"}, 1, "0 Erledigt: 12 Formbilder geschrieben"},
    {"InstallOverAnImageWithTheFirstKept", {"/install", kChosen}, "X", "F", 0, 0,
     {"Defaultxxx.jpg=F", "backgroundDefault.jpg=NEW"}, 1, "0 Erledigt: 12 Formbilder geschrieben"},
    {"InstallOnAFreshSystem", {"/install", kChosen}, std::nullopt, std::nullopt, std::nullopt, 0,
     {"backgroundDefault.jpg=NEW"}, 1, "0 Erledigt: 12 Formbilder geschrieben"},
    {"RestoreStockFirstChange", {"/restore-stock"}, "X", std::nullopt, 1, 0,
     {"Defaultxxx.jpg=X", "backgroundDefault.jpg=placeholder"}, 0, "0 Erledigt"},
    {"RestoreStockWithTheFirstKept", {"/restore-stock"}, "NEW", "F", 1, 0, {"Defaultxxx.jpg=F", "backgroundDefault.jpg=NEW"},
     0, "0 Erledigt"},
    {"RestoreFirst", {"/restore-first"}, "NEW", "F", 0, 0, {"backgroundDefault.jpg=F"}, 1, "0 Erledigt"},
    {"RestoreFirstWithoutActiveImage", {"/restore-first"}, std::nullopt, "F", 0, 0, {"backgroundDefault.jpg=F"}, 1,
     "0 Erledigt"},
    {"RestoreFirstWithoutFirstImage", {"/restore-first"}, "NEW", std::nullopt, 1, 6, {"backgroundDefault.jpg=NEW"}, 1,
     "6 Kein erstes Hintergrundbild gesichert"},
    {"RestoreFirstWithNothing", {"/restore-first"}, std::nullopt, std::nullopt, std::nullopt, 6, {}, std::nullopt,
     "6 Kein erstes Hintergrundbild gesichert"},
    {"StatusNoImage", {"/status"}, std::nullopt, "F", 1, 10, {"Defaultxxx.jpg=F"}, 1, "10 Kein eigenes Hintergrundbild vorhanden"},
    {"StatusCustomImage", {"/status"}, Jpeg("NEW"), "F", 1, 11, {"Defaultxxx.jpg=F", "backgroundDefault.jpg=NEW"}, 1,
     "11 Eigenes Hintergrundbild aktiv"},
    {"StatusStockImage", {"/status"}, "NEW", "F", 0, 12, {"Defaultxxx.jpg=F", "backgroundDefault.jpg=NEW"}, 0,
     "12 Original Windows Hintergrundbild aktiv"},
    {"StatusWithoutSwitch", {"/status"}, "X", std::nullopt, std::nullopt, 12, {"backgroundDefault.jpg=X"}, std::nullopt,
     "12 Original Windows Hintergrundbild aktiv"},
    // Refused before anything is touched.
    {"RefusedTooLarge", {"/install", "C:\\Users\\Anna\\Pictures\\Gross.jpg"}, "X", "F", 1, 3,
     {"Defaultxxx.jpg=F", "backgroundDefault.jpg=X"}, 1, "3 Bild zu gro\337"},
    {"RefusedMissing", {"/install", "\\\\server\\share\\fehlt.jpg"}, "X", "F", 1, 4,
     {"Defaultxxx.jpg=F", "backgroundDefault.jpg=X"}, 1,
     "4 Bilddatei fehlt oder ist nicht lesbar: Network path not found. (53)"},
    {"RefusedReservedName", {"/install", "C:\\Users\\Anna\\Pictures\\Defaultxxx.jpg"}, "X", "F", 1, 5,
     {"Defaultxxx.jpg=F", "backgroundDefault.jpg=X"}, 1,
     "5 Name der Bilddatei nicht verwendbar: Die Datei hei\337t wie das erste Hintergrundbild (Defaultxxx.jpg)"},
};

using CommandLineCaseTest = KindAndRowTest<CommandCase>;

// Runs one row with /quiet and compares each trace the run leaves. The checks after the record
// derive from the exit code and the kind how the switch must have been written, so the rows need
// no columns for that.
TEST_P(CommandLineCaseTest, FilesSwitchStateFileExitCodeAndRecord) {
  const CommandCase& c = std::get<1>(GetParam());
  LayImages(c.active, c.firstCopy);
  // A row without a value leaves the registry untouched, so that the run meets a machine where the
  // switch was never set.
  if (c.switchBefore) machine.SetRegistryDword(sim::RegistryView::Native, commands::kSwitchKey, "OEMBackground", *c.switchBefore);
  machine.AddFile(kChosen, Jpeg("NEW"));
  // One byte above the limit of 249856. The content is no JPEG either, so the expected code 3
  // instead of 9 shows that the size decides first.
  machine.AddFile("C:\\Users\\Anna\\Pictures\\Gross.jpg", std::string(249857, 'G'));
  // No JPEG, yet the row expects 5 and not 9: the reserved name is refused whatever the file
  // contains.
  machine.AddFile("C:\\Users\\Anna\\Pictures\\Defaultxxx.jpg", "D");
  std::vector<std::string> arguments = c.arguments;
  arguments.push_back("/quiet");
  // The list is put together at run time, which RunWith with its initializer list cannot take.
  machine.SetCommandLine(arguments);

  EXPECT_EQ(sim::RunProgram(), c.exitCode);
  EXPECT_EQ(Backgrounds(), c.filesAfter);
  EXPECT_EQ(Switch(), c.switchAfter);
  // The user's own picture must outlive each command, the install that copies it included.
  EXPECT_EQ(machine.Read(kChosen), Jpeg("NEW"));
  // Written at the start from the first-image copy, as before the buttons; not after the command.
  if (c.arguments[0] != "/status") EXPECT_EQ(machine.Read(native::kStateFile), c.firstCopy ? "1" : "0");
  const std::vector<std::string> record = RecordLines();
  // ASSERT and not EXPECT, because record[0] on the next line needs the one element.
  ASSERT_EQ(record.size(), 1u);
  EXPECT_EQ(ResultOf(record[0]), c.recordResult);
  ExpectNoWindowAndNoRestart();
  // The switch: written directly on 32-bit Windows, by the switch program in the native view on 64-bit Windows.
  std::vector<std::string> started;
  for (const sim::ProgramStart& start : machine.ProgramStarts()) started.push_back(start.file);
  // In this table 0 comes only from an install or a restore that was carried out; /status answers
  // with 10 to 12 and the refusals with 3 to 6. So 0 is the same as "the switch was set".
  const bool switchSet = c.exitCode == 0;
  // kTesmar0 sets 0 and kTesmar1 sets 1. For rows without a switch afterwards this picks kTesmar1,
  // which has no effect, as switchSet is false there.
  const std::string program = c.switchAfter == DWORD{0} ? kTesmar0 : kTesmar1;
  // The whole list of started programs is compared: exactly one on 64-bit Windows after a change,
  // and none in the other cases.
  EXPECT_EQ(started, switchSet && !Is32() ? std::vector<std::string>{program} : std::vector<std::string>{});
  const std::vector<std::string> registry = Events("registry");
  // Counts only writes of OEMBackground, since setting the policy may leave registry events of its
  // own.
  const auto switchWrites = std::count_if(registry.begin(), registry.end(),
                                          [](const std::string& e) { return e.rfind("registry OEMBackground=", 0) == 0; });
  EXPECT_EQ(switchWrites, switchSet && Is32() ? 1 : 0);
  // With the switch at 1 the policy that keeps it is set too.
  if (switchSet && Is32()) EXPECT_EQ(Policy(), c.switchAfter == DWORD{1} ? std::optional<DWORD>(1) : std::nullopt);
  // Limits the time on the simulated clock, so a wait added to an ordinary command is noticed.
  EXPECT_LE(machine.Now(), 6000u);
}

// Each row runs once on either kind, so the 16 rows make 32 tests. The row's name becomes part of
// the test's name and must therefore be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(Commands, CommandLineCaseTest,
                         ::testing::Combine(commands::kBothKinds, ::testing::ValuesIn(kCommandCases)),
                         commands::KindAndCaseName());

// One step of a command is made to fail. The fault gets the kind because the switch is set in
// different ways on 32-bit and 64-bit Windows and so has to be broken in different places.
struct FaultCase {
  const char* name;
  std::vector<std::string> arguments;
  std::function<void(Machine&, bool is32)> fault;
  int exitCode;
  Files filesAfter;
  // Left empty for the row with code 8, whose detail differs between the kinds; the test spells
  // out both texts itself.
  std::string recordResult;
};

// The install puts the picture into the backgrounds folder under its own name first, so this is
// the write to hold up for a copy that does not arrive.
const std::string kCopyTarget = std::string(native::kBackgrounds) + "\\Urlaub.jpg";

// In the rows with code 7 the active image X and the first image F are both still there
// afterwards. The old image is taken away by a rename, which is why a failing Op::Rename stands
// for a deletion that does not work.
const FaultCase kFaultCases[] = {
    {"CopyNeverArrives", {"/install", kChosen}, [](Machine& m, bool) { m.Delay(Op::WriteFile, kCopyTarget, 1000); }, 7,
     {"Defaultxxx.jpg=F", "backgroundDefault.jpg=X"},
     "7 Dateioperation fehlgeschlagen: Die Kopie des Bildes kam nicht im Ordner der Hintergrundbilder an"},
    {"OldImageNotDeleted", {"/install", kChosen}, [](Machine& m, bool) { m.Fail(Op::Rename, native::kActiveImage); }, 7,
     {"Defaultxxx.jpg=F", "backgroundDefault.jpg=X"},
     "7 Dateioperation fehlgeschlagen: Das bisherige Bild konnte nicht gel\366scht werden"},
    {"FirstImageNotRestored", {"/restore-first"},
     [](Machine& m, bool) { m.Fail(Op::Rename, native::kFirstImageCopy); }, 7,
     {"Defaultxxx.jpg=F", "backgroundDefault.jpg=X"},
     "7 Dateioperation fehlgeschlagen: Das erste Hintergrundbild konnte nicht wiederhergestellt werden"},
    // The files are changed; only the switch is missing, and the code says so.
    {"SwitchNotSet", {"/install", kChosen},
     [](Machine& m, bool is32) {
       // On 32-bit Windows Pelmora writes the value itself, so creating the key fails; on 64-bit
       // Windows the program that sets 1 is missing.
       if (is32) {
         m.Fail(Op::RegCreateKey, commands::kSwitchKey);
       } else {
         m.Remove(kTesmar1);
       }
     },
     8, {"Defaultxxx.jpg=F", "backgroundDefault.jpg=NEW"}, ""},
};

using CommandLineFaultTest = KindAndRowTest<FaultCase>;

TEST_P(CommandLineFaultTest, ExitCodeKeepsEveryImageNoWindow) {
  const FaultCase& c = std::get<1>(GetParam());
  LayImages("X", "F");
  machine.AddFile(kChosen, Jpeg("NEW"));
  // Comes after the images are laid, so the fault can only hit the run and not the preparation.
  c.fault(machine, Is32());
  std::vector<std::string> arguments = c.arguments;
  arguments.push_back("/quiet");
  machine.SetCommandLine(arguments);

  EXPECT_EQ(sim::RunProgram(), c.exitCode);
  EXPECT_EQ(Backgrounds(), c.filesAfter);
  // No switch was there before the run, so it must still be absent: after a failed file step it is
  // not attempted, and with code 8 it could not be set.
  EXPECT_FALSE(Switch().has_value());
  ExpectNoWindowAndNoRestart();
  const std::vector<std::string> record = RecordLines();
  ASSERT_EQ(record.size(), 1u);
  const std::string result = ResultOf(record[0]);
  if (c.exitCode == 8) {
    EXPECT_EQ(result, Is32() ? "8 OEMBackground oder Richtlinie nicht gesetzt: Der Wert konnte nicht in die Registrierung geschrieben werden"
                             : "8 OEMBackground oder Richtlinie nicht gesetzt: Das Hilfsprogramm C:\\ProgramData\\Bild "
                               "Windows-Dovuzovaz ZORVAN\\Tesmar1.exe fehlt oder meldet einen Fehler");
  } else {
    EXPECT_EQ(result, c.recordResult);
  }
  // Wider than the 6000 of the undisturbed commands, but still a limit: a step that fails for good
  // must not keep the run waiting forever.
  EXPECT_LE(machine.Now(), 40000u);
}

INSTANTIATE_TEST_SUITE_P(Faults, CommandLineFaultTest, ::testing::Combine(commands::kBothKinds, ::testing::ValuesIn(kFaultCases)),
                         commands::KindAndCaseName());

TEST_P(CommandLineTest, WithoutQuietOneResultBoxAndNoDialog) {
  LayImages("X", std::nullopt);
  machine.AddFile(kChosen, Jpeg("NEW"));
  // Has to be announced before the run, because the box is answered with IDOK while the program is
  // running. The lines are padded with blanks to the longest one; an escape such as \344 is one
  // character in the box, so those lines look three characters too long here.
  machine.ExpectMessageBox(
      "Erledigt.                                     \n"
      "Das Bild erscheint nach dem n\344chsten Neustart.\n"
      "                                              \n"
      "R\374ckgabewert 0                                \n",
      kResultCaption, kInformation, IDOK);
  EXPECT_EQ(RunWith({"/install", kChosen}), 0);
  EXPECT_EQ(Events("box"), std::vector<std::string>{"box Pelmora..."});
  EXPECT_TRUE(Events("show").empty());
  EXPECT_TRUE(Events("pos").empty()) << "no progress sweep";
  EXPECT_EQ(machine.MessageBoxes().at(0).owner, nullptr);
  EXPECT_EQ(Switch(), DWORD{1});
}

TEST_P(CommandLineTest, RefusalWithoutQuietSaysWhy) {
  LayImages("X", "F");
  machine.AddFile("C:\\Users\\Anna\\Pictures\\Gross.jpg", std::string(249857, 'G'));
  machine.ExpectMessageBox(
      "Bild zu gro\337. \n"
      "              \n"
      "R\374ckgabewert 3\n",
      kResultCaption, kExclamation, IDOK);
  EXPECT_EQ(RunWith({"/install", "C:\\Users\\Anna\\Pictures\\Gross.jpg"}), 3);
  // The refusal comes before the first file step: nothing was copied, renamed or deleted.
  EXPECT_TRUE(machine.FileOperations().empty());
}

// 249856 bytes is the largest size accepted; the tests for "Bild zu gro\337" use 249857.
TEST_P(CommandLineTest, ExactlyTheLimitIsInstalled) {
  machine.AddFile("C:\\Users\\Anna\\Pictures\\Grenze.jpg", Jpeg("L", 249856));
  EXPECT_EQ(RunWith({"/install", "C:\\Users\\Anna\\Pictures\\Grenze.jpg", "/quiet"}), 0);
  EXPECT_EQ(machine.Read(native::kActiveImage).size(), 249856u);
}

// The first start on a machine: the command line makes the logon folders as
// the notice dialog would.
TEST_P(CommandLineTest, MissingLogonFoldersAreMade) {
  machine.Remove(native::kBackgrounds);
  machine.Remove(native::kInfo);
  machine.AddFile(kChosen, Jpeg("NEW"));
  EXPECT_EQ(RunWith({"/install", kChosen, "/quiet"}), 0);
  EXPECT_EQ(Backgrounds(), Files{"backgroundDefault.jpg=NEW"});
  // No first image exists on such a machine, so the state file says 0 even though an image is now
  // active.
  EXPECT_EQ(machine.Read(native::kStateFile), "0");
}

// Without the placeholder the first image is kept all the same and the
// switch goes to 0; the record says what is missing.
TEST_P(CommandLineTest, RestoreStockWithoutPlaceholderStillDone) {
  LayImages("X", std::nullopt);
  machine.SetRegistryDword(sim::RegistryView::Native, commands::kSwitchKey, "OEMBackground", 1);
  machine.Remove("C:\\ProgramData\\Bild Windows-Dovuzovaz ZORVAN\\dummy.jpg");
  EXPECT_EQ(RunWith({"/restore-stock", "/quiet"}), 0);
  // X moved to Defaultxxx.jpg, and with no placeholder to put in its place no
  // backgroundDefault.jpg is left.
  EXPECT_EQ(Backgrounds(), Files{"Defaultxxx.jpg=X"});
  EXPECT_EQ(Switch(), DWORD{0});
  // Compares the full line from RecordLines, not just the result: the file column is "-" because
  // /restore-stock names no file.
  EXPECT_EQ(RecordLines(),
            std::vector<std::string>{"/restore-stock /quiet\t-\t0\tErledigt\tDie Datei dummy.jpg fehlt im Datenordner"});
  ExpectNoWindowAndNoRestart();
}

// A logon folder that cannot be made stops the run before any file or the
// switch is touched.
TEST_P(CommandLineTest, LogonFolderNotMadeIsAFailedFileOperation) {
  machine.Remove(native::kBackgrounds);
  machine.Remove(native::kInfo);
  // Set on the info folder, the one the record line below names as missing.
  machine.Fail(Op::CreateDirectory, native::kInfo);
  machine.AddFile(kChosen, Jpeg("NEW"));
  EXPECT_EQ(RunWith({"/install", kChosen, "/quiet"}), 7);
  EXPECT_FALSE(machine.Exists(native::kInfo));
  EXPECT_FALSE(Switch().has_value());
  // Matters on 64-bit Windows, where a started switch program would mean that the run went on
  // after the failure.
  EXPECT_TRUE(machine.ProgramStarts().empty());
  EXPECT_EQ(RecordLines(), std::vector<std::string>{"/install C:\\Users\\Anna\\Pictures\\Urlaub.jpg /quiet\t"
                                                    "C:\\Users\\Anna\\Pictures\\Urlaub.jpg\t7\t"
                                                    "Dateioperation fehlgeschlagen\tDer Ordner "
                                                    "C:\\Windows\\System32\\oobe\\info fehlt"});
  ExpectNoWindowAndNoRestart();
}

INSTANTIATE_TEST_SUITE_P(BothKinds, CommandLineTest, commands::kBothKinds, commands::KindName);

}  // namespace
}  // namespace cli
