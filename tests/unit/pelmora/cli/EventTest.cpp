// The event each command-line run writes to the Application log: its ID
// (1000 + the exit code), its level and the record's columns without the
// time as its strings; none for /status and /?; and a log that takes no
// event changes nothing but the record's detail.
#include "CommandLineTest.h"

#include <functional>

namespace cli {
namespace {

using commands::Jpeg;
using commands::kChosen;
using commands::operator<<;  // table rows print as their names
using fw::EventLevel;
using sim::Machine;
using sim::Op;

constexpr const char* kTooLarge = "C:\\Users\\Anna\\Pictures\\Gross.jpg";

// A row of the event table. Unlike in the other tables the arguments are complete with /quiet,
// because in BadUse another argument follows it.
struct EventCase {
  const char* name;
  std::vector<std::string> arguments;
  // Changes the prepared machine just before the run; nullptr means that nothing is changed.
  std::function<void(Machine&, bool is32)> before;
  // Written out in the row and checked twice: against this number and against 1000 plus the exit
  // code the run really returned.
  DWORD id;
  EventLevel level;
  // The strings after the version and the account.
  std::vector<std::string> strings;
  // Replaces the last string, the detail, on 64-bit Windows. Rows that leave it out expect the
  // same detail on both kinds.
  const char* detailOn64 = nullptr;  // where 64-bit Windows says it otherwise
};

// The level follows from who has to act: 0 is Information; a refusal the caller can settle (1, 3,
// 4, 6, 9, 14) is a Warning; missing rights, a failed step or an unsafe data folder (2, 7, 8, 13)
// is an Error. A dash stands for a file or detail there is none of, so the number of strings stays
// the same.
const EventCase kEventCases[] = {
    {"InstallDone", {"/install", kChosen, "/quiet"}, nullptr, 1000, EventLevel::Information,
     {"/install C:\\Users\\Anna\\Pictures\\Urlaub.jpg /quiet", kChosen, "0", "Erledigt", "12 Formbilder geschrieben"}},
    {"RestoreStockDone", {"/restore-stock", "/quiet"}, nullptr, 1000, EventLevel::Information,
     {"/restore-stock /quiet", "-", "0", "Erledigt", "-"}},
    {"BadUse", {"/restore-stock", "/quiet", "/bogus"}, nullptr, 1001, EventLevel::Warning,
     {"/restore-stock /quiet /bogus", "-", "1", "Befehlszeile fehlerhaft", "Unbekannter Schalter: /bogus"}},
    {"NotAdministrator", {"/restore-stock", "/quiet"}, [](Machine& m, bool) { m.SetAdministrator(false); }, 1002,
     EventLevel::Error, {"/restore-stock /quiet", "-", "2", "Nicht als Administrator gestartet", "-"}},
    {"TooLarge", {"/install", kTooLarge, "/quiet"}, nullptr, 1003, EventLevel::Warning,
     {"/install C:\\Users\\Anna\\Pictures\\Gross.jpg /quiet", kTooLarge, "3", "Bild zu gro\337", "-"}},
    {"Unreadable", {"/install", "\\\\server\\share\\fehlt.jpg", "/quiet"}, nullptr, 1004, EventLevel::Warning,
     {"/install \\\\server\\share\\fehlt.jpg /quiet", "\\\\server\\share\\fehlt.jpg", "4",
      "Bilddatei fehlt oder ist nicht lesbar", "Network path not found. (53)"}},
    {"NoFirstImage", {"/restore-first", "/quiet"}, [](Machine& m, bool) { m.Remove(native::kFirstImageCopy); }, 1006,
     EventLevel::Warning, {"/restore-first /quiet", "-", "6", "Kein erstes Hintergrundbild gesichert", "-"}},
    {"FileStepFailed", {"/restore-first", "/quiet"},
     [](Machine& m, bool) { m.Fail(Op::Rename, native::kFirstImageCopy); }, 1007, EventLevel::Error,
     {"/restore-first /quiet", "-", "7", "Dateioperation fehlgeschlagen",
      "Das erste Hintergrundbild konnte nicht wiederhergestellt werden"}},
    {"SwitchNotSet", {"/restore-first", "/quiet"},
     [](Machine& m, bool is32) {
       // /restore-first sets the switch to 1, so on 64-bit Windows it is the program for 1 that
       // has to be missing.
       if (is32) m.Fail(Op::RegCreateKey, commands::kSwitchKey);
       else m.Remove(commands::kTesmar1);
     },
     1008, EventLevel::Error,
     {"/restore-first /quiet", "-", "8", "OEMBackground oder Richtlinie nicht gesetzt",
      "Der Wert konnte nicht in die Registrierung geschrieben werden"},
     "Das Hilfsprogramm C:\\ProgramData\\Bild Windows-Dovuzovaz ZORVAN\\Tesmar1.exe fehlt oder meldet einen Fehler"},
    {"NotAJpeg", {"/install", kChosen, "/quiet"}, [](Machine& m, bool) { m.AddFile(kChosen, "Liebe Anna"); }, 1009,
     EventLevel::Warning,
     {"/install C:\\Users\\Anna\\Pictures\\Urlaub.jpg /quiet", kChosen, "9", "Bild ist kein JPEG (oder gar kein Bild)",
      "Die Datei ist kein Bild, das Windows lesen kann"}},
    // No record line for these two: the event is all an administrator sees from afar.
    {"DataFolderUnsafe", {"/restore-stock", "/quiet"},
     [](Machine& m, bool) { m.SetFileSecurity(native::kDataFolder, false, true); }, 1013, EventLevel::Error,
     {"/restore-stock /quiet", "-", "13", "Datenordner nicht sicher", "Andere Benutzer d\374rfen Dateien im Datenordner \344ndern"}},
    {"Busy", {"/install", kChosen, "/quiet"}, [](Machine& m, bool) { m.HoldMachineLock(-1); }, 1014,
     EventLevel::Warning,
     {"/install C:\\Users\\Anna\\Pictures\\Urlaub.jpg /quiet", kChosen, "14", "Ein anderer Pelmora-Aufruf arbeitet gerade",
      "Es wurde 30 Sekunden gewartet"}},
};

using CommandLineEventTest = KindAndRowTest<EventCase>;

// Runs one row and compares the event completely, then holds it against the record line, so that
// the two cannot drift apart.
TEST_P(CommandLineEventTest, OneEventWithItsIdLevelAndTheRecordColumns) {
  const EventCase& c = std::get<1>(GetParam());
  // Both images are laid for each row; a row that needs less takes it away again in before, as
  // NoFirstImage does with the first image.
  LayImages("X", "F");
  machine.AddFile(kChosen, Jpeg("NEW"));
  machine.AddFile(kTooLarge, std::string(249857, 'G'));
  // Must follow the preparation: NotAJpeg puts other content into kChosen, which the line adding
  // the JPEG would otherwise overwrite. The check is needed because calling an empty std::function
  // throws.
  if (c.before) c.before(machine, Is32());
  machine.SetCommandLine(c.arguments);
  const int exitCode = sim::RunProgram();

  // Stops the test here if there is no event, as the next line takes a reference to the first one.
  ASSERT_EQ(machine.ReportedEvents().size(), 1u);
  const sim::ReportedEvent& event = machine.ReportedEvents()[0];
  EXPECT_EQ(event.source, "Pelmora");
  EXPECT_EQ(event.id, c.id);
  EXPECT_EQ(event.id, 1000u + static_cast<DWORD>(exitCode));
  EXPECT_EQ(event.level, c.level);
  // Filed under the account that ran it, which no one else can forge.
  EXPECT_EQ(event.userSid, "S-1-5-21-1004336348-1177238915-682003330-500");
  // Version and account are the same in each row, so only the strings behind them stand in the
  // table.
  std::vector<std::string> strings = {"1.0.0.2", "PC042\\Admin"};
  strings.insert(strings.end(), c.strings.begin(), c.strings.end());
  if (c.detailOn64 && !Is32()) strings.back() = c.detailOn64;
  EXPECT_EQ(event.strings, strings);
  // Where there is a record line, the event says what it says.
  const std::vector<std::string> record = RecordLines();
  // A run may end without a record line, as with an unsafe data folder or a busy machine; the
  // event then stands alone and there is nothing to compare.
  if (!record.empty()) {
    std::string columns;
    // Joins the strings from the third on with tabs, without one in front. RecordLines cuts time,
    // version and account off, so both sides match: for RestoreStockDone "/restore-stock
    // /quiet\t-\t0\tErledigt\t-".
    for (size_t i = 2; i < strings.size(); ++i) columns += (i > 2 ? "\t" : "") + strings[i];
    EXPECT_EQ(record, std::vector<std::string>{columns});
  }
}

INSTANTIATE_TEST_SUITE_P(Outcomes, CommandLineEventTest,
                         ::testing::Combine(commands::kBothKinds, ::testing::ValuesIn(kEventCases)),
                         commands::KindAndCaseName());

// Gives these tests a suite name of their own, so that they are instantiated in this file and do
// not mix with the CommandLineTest suite of the command tests.
class CommandLineNoEventTest : public CommandLineTest {};

TEST_P(CommandLineNoEventTest, StatusAndHelpWriteNone) {
  LayImages("X", "F");
  machine.SetVisibleDesktop(false);  // no help box to click
  // The image X is there but no switch was set, which counts as the stock image: 12.
  EXPECT_EQ(RunWith({"/status", "/quiet"}), 12);
  EXPECT_EQ(RunWith({"/?"}), 0);
  // Nor a /status that found another Pelmora at work.
  machine.HoldMachineLock(-1);
  EXPECT_EQ(RunWith({"/status", "/quiet"}), 14);
  EXPECT_TRUE(machine.ReportedEvents().empty());
  // Three runs, two lines: the first /status and the help are recorded, the run that found the
  // lock held is not.
  EXPECT_EQ(RecordLines().size(), 2u);
}

// Covers the whole suite, including the tests of this class that are defined further down.
INSTANTIATE_TEST_SUITE_P(Kinds, CommandLineNoEventTest, commands::kBothKinds, commands::KindName);

// A start-up script's run: filed under LocalSystem, whatever its name's language.
TEST_P(CommandLineNoEventTest, StartUpScriptsEventIsFiledUnderSystem) {
  LayImages("X", "F");
  machine.SetAccount("NT AUTHORITY\\SYSTEM");
  EXPECT_EQ(RunWith({"/restore-stock", "/quiet"}), 0);
  ASSERT_EQ(machine.ReportedEvents().size(), 1u);
  // The well-known SID of LocalSystem. It is the same on each Windows, while the account name in
  // the strings is translated.
  EXPECT_EQ(machine.ReportedEvents()[0].userSid, "S-1-5-18");
  EXPECT_EQ(machine.ReportedEvents()[0].strings.at(1), "NT AUTHORITY\\SYSTEM");
}

// What a run leaves on every channel but the event log.
struct RunTrace {
  int exitCode;
  std::vector<std::string> backgrounds;
  std::optional<DWORD> switchValue;
  std::optional<DWORD> policy;
  // Shortened by ResultOf, so the rows can state code, meaning and detail without repeating the
  // command line.
  std::vector<std::string> record;
};

// Each row is run twice, once with a working log and once with this error, and the two traces are
// compared.
struct EventFailureCase {
  const char* name;
  std::vector<std::string> arguments;  // /quiet is added
  // The error the event log answers with. It shows up as a number in the record's detail.
  DWORD error;
  const char* recordWithEvent;     // the record line's result when the event is written
  const char* recordWithoutEvent;  // and when the log took none
};

// The note on the missing event follows an existing detail after a full stop, or becomes the
// detail itself when there was none, as in RestoreStockLogSilent. WAIT_TIMEOUT has the value 258,
// hence that number in the text.
const EventFailureCase kEventFailureCases[] = {
    {"InstallLogFull", {"/install", kChosen}, 1502, "0 Erledigt: 12 Formbilder geschrieben",
     "0 Erledigt: 12 Formbilder geschrieben. Kein Ereignis im Anwendungsprotokoll (Fehler 1502)"},
    {"RestoreStockLogSilent", {"/restore-stock"}, WAIT_TIMEOUT, "0 Erledigt",
     "0 Erledigt: Kein Ereignis im Anwendungsprotokoll (Fehler 258)"},
    {"RefusedWithoutService", {"/install", "\\\\server\\share\\fehlt.jpg"}, 1717,
     "4 Bilddatei fehlt oder ist nicht lesbar: Network path not found. (53)",
     "4 Bilddatei fehlt oder ist nicht lesbar: Network path not found. (53). Kein Ereignis im "
     "Anwendungsprotokoll (Fehler 1717)"},
};

using EventWriteFailureTest = KindAndRowTest<EventFailureCase>;

// The working run supplies the expected values for the failing one, so the rows list only what may
// differ, the record's result.
TEST_P(EventWriteFailureTest, ChangesNothingButTheRecordsDetail) {
  const EventFailureCase& c = std::get<1>(GetParam());
  auto run = [&](DWORD eventError) {
    // Calls the fixture's SetUp again for a new machine. Otherwise the second run would start from
    // the files, switch and record the first one left, and the comparison would mean nothing.
    SetUp();
    LayImages("X", "F");
    machine.AddFile(kChosen, Jpeg("NEW"));
    // With 0 the write succeeds, as the one event after the first run shows.
    machine.FailEventWrite(eventError);
    std::vector<std::string> arguments = c.arguments;
    arguments.push_back("/quiet");
    RunTrace trace;
    machine.SetCommandLine(arguments);
    trace.exitCode = sim::RunProgram();
    trace.backgrounds = Backgrounds();
    trace.switchValue = Switch();
    trace.policy = Policy();
    for (const std::string& line : RecordLines()) trace.record.push_back(ResultOf(line));
    return trace;
  };
  const RunTrace written = run(0);
  // Has to stand between the two runs, since machine shows only the latest one; after the next
  // line the first run's event can no longer be seen.
  EXPECT_EQ(machine.ReportedEvents().size(), 1u);
  const RunTrace refused = run(c.error);
  EXPECT_TRUE(machine.ReportedEvents().empty());
  ExpectNoWindowAndNoRestart();

  EXPECT_EQ(refused.exitCode, written.exitCode);
  EXPECT_EQ(refused.backgrounds, written.backgrounds);
  EXPECT_EQ(refused.switchValue, written.switchValue);
  EXPECT_EQ(refused.policy, written.policy);
  // The only place where the runs may differ. Each list has one entry, so a second line about the
  // missing event would fail as well.
  EXPECT_EQ(written.record, std::vector<std::string>{c.recordWithEvent});
  EXPECT_EQ(refused.record, std::vector<std::string>{c.recordWithoutEvent});
}

INSTANTIATE_TEST_SUITE_P(Faults, EventWriteFailureTest,
                         ::testing::Combine(commands::kBothKinds, ::testing::ValuesIn(kEventFailureCases)),
                         commands::KindAndCaseName());

// The box tells the outcome as without the failure: the record alone says it.
TEST_P(CommandLineNoEventTest, BoxUnchangedWhenTheLogTakesNoEvent) {
  LayImages("X", "F");
  machine.FailEventWrite(1502);
  // The usual text after /restore-stock, without a word on the event; had the run added a note,
  // the box would no longer match.
  machine.ExpectMessageBox(
      "Erledigt.                                          \n"
      "Das Original Windows Hintergrundbild erscheint nach\n"
      "dem n\344chsten Neustart.                             \n"
      "                                                   \n"
      "R\374ckgabewert 0                                     \n",
      kResultCaption, kInformation, IDOK);
  EXPECT_EQ(RunWith({"/restore-stock"}), 0);
  // The command itself was carried out in spite of the log: the switch is at 0.
  EXPECT_EQ(Switch(), DWORD{0});
}

}  // namespace
}  // namespace cli
