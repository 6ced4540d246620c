// Pelmora started with arguments on a simulated Windows 7 of either kind,
// installed as by its package: one command, its exit code, the record line.
#pragma once

#include "../commands/CommandTest.h"

#include <initializer_list>
#include <tuple>
#include <string>
#include <vector>

namespace cli {

// The record is text with one line for each run that leaves one. RecordLines gives back an empty
// list when the file does not exist, so a test can tell a run without a record from one with a
// wrong record.
constexpr const char* kRecord = "C:\\ProgramData\\Bild Windows-Dovuzovaz ZORVAN\\Pelmora.log";
// Eight columns parted by tabs. RecordLines skips a line only if it equals this text exactly, so a
// renamed or added column must be changed here too, or the header comes back as a record line. The
// octal escape ends after three digits; a hexadecimal one would swallow the c behind it.
constexpr const char* kRecordHeader = "Zeit\tVersion\tKonto\tBefehlszeile\tDatei\tR\374ckgabewert\tBedeutung\tDetail";
constexpr const char* kResultCaption = "Pelmora...";
constexpr const char* kCommandLineCaption = "Befehlszeile...";
// These three are the type argument of ExpectMessageBox. MB_OK is 0, so the bare icon value
// already means a box with one OK button, which is why the tests answer with IDOK.
constexpr UINT kInformation = 0x40;
constexpr UINT kExclamation = 0x30;
constexpr UINT kError = 0x10;

// The box of a start that finds the data folder unsafe, in either face.
constexpr const char* kUnsafeDataFolderText =
    "Der Datenordner                                       \n"
    "C:\\ProgramData\\Bild Windows-Dovuzovaz ZORVAN          \n"
    "ist nicht sicher: Er geh\366rt nicht den Administratoren,\n"
    "andere Benutzer d\374rfen Dateien darin \344ndern, er       \n"
    "verweist auf einen anderen Ort, oder er enth\344lt       \n"
    "unter einem Namen von Pelmora etwas Fremdes.          \n"
    "                                                      \n"
    "Pelmora verwendet nichts aus diesem Ordner. Bitte     \n"
    "l\366schen Sie den Ordner als Administrator und          \n"
    "installieren Sie Pelmora danach neu.                  \n"
    "                                                      \n"
    "Pelmora wird beendet.                                 \n";

// The /? box.
constexpr const char* kHelpText =
      "Pelmora.exe /install <Datei> [/fit] [/noshapes] [/quiet]     \n"
      "    das Bild als Hintergrundbild einsetzen                   \n"
      "Pelmora.exe /restore-first [/quiet]                          \n"
      "    das erste Hintergrundbild wiederherstellen               \n"
      "Pelmora.exe /restore-stock [/quiet]                          \n"
      "    das Original Windows Hintergrundbild wiederherstellen    \n"
      "Pelmora.exe /status [/quiet]                                 \n"
      "    den Zustand als R\374ckgabewert und als eine Zeile melden   \n"
      "Pelmora.exe /?                                               \n"
      "    diese Hilfe                                              \n"
      "                                                             \n"
      "/quiet: Es erscheint kein Fenster, auch keine Meldung.       \n"
      "/q, /qn und /silent gelten wie /quiet.                       \n"
      "/fit: Ein zu gro\337es Bild oder eines, das kein JPEG ist,      \n"
      "wird als passende JPEG-Kopie eingesetzt.                     \n"
      "/noshapes: Es werden keine Formbilder (background<B>x<H>.jpg)\n"
      "neben das Bild geschrieben.                                  \n"
      "Einen Pfad mit Leerzeichen setzen Sie in Anf\374hrungszeichen:  \n"
      "Pelmora.exe /install \"C:\\Eigene Bilder\\Firma.jpg\"            \n"
      "Ein Neustart wird nie ausgel\366st. Ohne Befehl zeigt           \n"
      "Pelmora seine Dialoge.                                       \n"
      "                                                             \n"
      "R\374ckgabewerte:                                               \n"
      "  0  Erledigt                                                \n"
      "  1  Befehlszeile fehlerhaft                                 \n"
      "  2  Nicht als Administrator gestartet                       \n"
      "  3  Bild zu gro\337                                            \n"
      "  4  Bilddatei fehlt oder ist nicht lesbar                   \n"
      "  5  Name der Bilddatei nicht verwendbar                     \n"
      "  6  Kein erstes Hintergrundbild gesichert                   \n"
      "  7  Dateioperation fehlgeschlagen                           \n"
      "  8  OEMBackground oder Richtlinie nicht gesetzt             \n"
      "  9  Bild ist kein JPEG (oder gar kein Bild)                 \n"
      " 10  Kein eigenes Hintergrundbild vorhanden                  \n"
      " 11  Eigenes Hintergrundbild aktiv                           \n"
      " 12  Original Windows Hintergrundbild aktiv                  \n"
      " 13  Datenordner nicht sicher                                \n"
      " 14  Ein anderer Pelmora-Aufruf arbeitet gerade              \n"
      " 15  Bild bereit, von diesem Windows nicht angezeigt         \n"
      " 16  Befehl unerwartet abgebrochen                           \n"
      "                                                             \n"
      "Jeder Aufruf steht als eine Zeile in                         \n"
      "C:\\ProgramData\\Bild Windows-Dovuzovaz ZORVAN\\Pelmora.log     \n";

// Adds to the command tests what a start with arguments needs: setting the command line, reading
// the record back and checking that nothing became visible. Kind() is left to the two classes
// below, which take it from the test parameter.
class CommandLineFixture : public commands::CommandFixture {
 protected:
  // A run with arguments has no main dialog that could own its boxes;
  // WithoutQuietOneResultBoxAndNoDialog checks that the owner is null.
  bool BoxesBelongToMainDialog() const override { return false; }

  // Runs the program with these arguments; returns its exit code.
  int RunWith(std::initializer_list<std::string> arguments) {
    // Only the command line is replaced. Files, registry, events and record stay as the last run
    // left them, so several calls in one test build on each other.
    machine.SetCommandLine(arguments);
    return sim::RunProgram();
  }

  // Neither a dialog nor a message box appeared, and no restart was started.
  void ExpectNoWindowAndNoRestart() const {
    // Events are texts that begin with their kind, such as "box Pelmora...". rfind with position 0
    // looks at the beginning only, so "show" or "box" further inside an event does not count.
    for (const std::string& event : machine.Events()) {
      EXPECT_TRUE(event.rfind("show ", 0) != 0 && event.rfind("box ", 0) != 0) << event;
    }
    EXPECT_TRUE(machine.MessageBoxes().empty());
    // Starting a program is allowed, since the switch programs run this way on 64-bit Windows;
    // only a file name that contains "shutdown" counts as a restart.
    for (const sim::ProgramStart& start : machine.ProgramStarts()) {
      EXPECT_EQ(start.file.find("shutdown"), std::string::npos) << start.file;
    }
  }

  // The record's lines below its header without the columns that change
  // from run to run or machine to machine (time, version, account): "<command
  // line>\t<file>\t<code>\t<meaning>\t<detail>".
  std::vector<std::string> RecordLines() const {
    std::vector<std::string> lines;
    if (!machine.Exists(kRecord)) return lines;
    const std::string text = machine.Read(kRecord);
    size_t start = 0;
    // Takes only lines closed by a line feed; text behind the last one is not returned. An empty
    // file therefore gives no lines.
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
      std::string line = text.substr(start, end - start);
      // Without this a line ending in CR LF would never equal the header, and the detail column
      // would carry the carriage return into each comparison.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line == kRecordHeader) continue;
      size_t cut = 0;
      // Finds the third tab. The first search starts at 0, the later ones one behind the last hit.
      // With "T\tV\tK\t/status" cut becomes 1, 3 and 5, and the text from 6 on, "/status", is
      // kept. A line with fewer than three tabs ends the loop early and is returned whole, so that
      // it shows up in the failed comparison.
      for (int column = 0; column < 3 && cut != std::string::npos; ++column) cut = line.find('\t', cut + (column > 0));
      lines.push_back(cut == std::string::npos ? line : line.substr(cut + 1));
    }
    return lines;
  }

  // The result columns of a record line from RecordLines as one text:
  // "<code> <meaning>", and ": <detail>" when there is one.
  static std::string ResultOf(const std::string& recordLine) {
    std::vector<std::string> columns;
    size_t start = 0;
    for (size_t tab; (tab = recordLine.find('\t', start)) != std::string::npos; start = tab + 1) {
      columns.push_back(recordLine.substr(start, tab - start));
    }
    // The last column has no tab behind it, so the loop leaves it over.
    columns.push_back(recordLine.substr(start));
    // Too short to hold code, meaning and detail: the line goes back unchanged, and the test's
    // message shows it as it is.
    if (columns.size() < 3) return recordLine;
    const size_t n = columns.size();
    // Counted from the end, so the columns in front do not matter. "/restore-stock
    // /quiet\t-\t0\tErledigt\t-" has five columns and gives "0 Erledigt"; with a detail in place
    // of the last "-" it would give "0 Erledigt: " and that detail.
    std::string result = columns[n - 3] + " " + columns[n - 2];
    if (columns[n - 1] != "-") result += ": " + columns[n - 1];
    return result;
  }
};

// For tests that need no table: the parameter is the kind of Windows alone. A file that wants its
// own group of such tests derives from this class and instantiates the derived name.
class CommandLineTest : public CommandLineFixture, public ::testing::WithParamInterface<sim::Platform> {
 protected:
  sim::Platform Kind() const override { return GetParam(); }
};

// A table run on both kinds: each test gets a kind and a row.
template <class Row>
class KindAndRowTest : public CommandLineFixture, public ::testing::WithParamInterface<std::tuple<sim::Platform, Row>> {
 protected:
  // The tuple comes from Combine with the kind first and the row second, so the tests read their
  // row with std::get<1>. The this-> is required because the base class depends on Row and a bare
  // GetParam would not be found.
  sim::Platform Kind() const override { return std::get<0>(this->GetParam()); }
};

}  // namespace cli
