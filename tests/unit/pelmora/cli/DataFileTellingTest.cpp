// What a run tells about the data folder's own files: a state file or image
// memory that could not be written is said in the record, the event and the
// box, and the code stays; /? and a bad use touch nothing in a folder that is
// not safe, and their help or reason stays the box's text when no record
// line can be written.
#include "CommandLineTest.h"

namespace cli {
namespace {

using commands::Jpeg;
using commands::kChosen;
using commands::operator<<;  // table rows print as their names

constexpr const char* kData = "C:\\ProgramData\\Bild Windows-Dovuzovaz ZORVAN\\";
const std::string kImageMemory = std::string(kData) + "Bildkennung";

struct UnwrittenCase {
  const char* name;
  std::vector<std::string> arguments;  // /quiet is added
  std::string unwritable;
  const char* result;  // the record's code, meaning and detail
};

const UnwrittenCase kUnwrittenCases[] = {
    {"InstallWithoutStateFile", {"/install", kChosen}, native::kStateFile,
     "0 Erledigt: 12 Formbilder geschrieben. Die Datei OEM-Bild im Datenordner konnte nicht geschrieben werden"},
    {"InstallWithoutImageMemory", {"/install", kChosen}, kImageMemory,
     "0 Erledigt: 12 Formbilder geschrieben. Die Datei Bildkennung im Datenordner konnte nicht geschrieben werden"},
    {"RestoreFirstWithoutImageMemory", {"/restore-first"}, kImageMemory,
     "0 Erledigt: Die Datei Bildkennung im Datenordner konnte nicht geschrieben werden"},
    {"RestoreStockWithoutStateFile", {"/restore-stock"}, native::kStateFile,
     "0 Erledigt: Die Datei OEM-Bild im Datenordner konnte nicht geschrieben werden"},
    // A refusal keeps its code and reason; the note follows.
    {"RefusalWithoutStateFile", {"/install", "\\\\server\\share\\fehlt.jpg"}, native::kStateFile,
     "4 Bilddatei fehlt oder ist nicht lesbar: Network path not found. (53). Die Datei OEM-Bild im Datenordner "
     "konnte nicht geschrieben werden"},
};

using UnwrittenDataFileTest = KindAndRowTest<UnwrittenCase>;

TEST_P(UnwrittenDataFileTest, RecordAndEventSayItTheCodeStays) {
  const UnwrittenCase& c = std::get<1>(GetParam());
  LayImages("X", "F");
  machine.AddFile(kChosen, Jpeg("NEW"));
  machine.AddFile(c.unwritable, "alt");
  machine.Fail(sim::Op::WriteTextFile, c.unwritable);
  std::vector<std::string> arguments = c.arguments;
  arguments.push_back("/quiet");
  machine.SetCommandLine(arguments);
  const int exitCode = sim::RunProgram();

  EXPECT_EQ(exitCode, c.result[0] - '0');
  EXPECT_EQ(machine.Read(c.unwritable), "alt");
  ASSERT_EQ(RecordLines().size(), 1u);
  const std::string result = ResultOf(RecordLines()[0]);
  EXPECT_EQ(result, c.result);
  ASSERT_EQ(machine.ReportedEvents().size(), 1u);
  EXPECT_EQ(machine.ReportedEvents()[0].strings.back(), result.substr(result.find(": ") + 2));
}

INSTANTIATE_TEST_SUITE_P(Files, UnwrittenDataFileTest,
                         ::testing::Combine(commands::kBothKinds, ::testing::ValuesIn(kUnwrittenCases)),
                         commands::KindAndCaseName());

class DataFileTellingTest : public CommandLineTest {};

// The box says it apart from the result, before a record line that failed too.
TEST_P(DataFileTellingTest, BoxSaysEveryUnwrittenFile) {
  LayImages("X", "F");
  machine.AddFile(kChosen, Jpeg("NEW"));
  machine.Fail(sim::Op::WriteTextFile, kImageMemory);
  machine.Fail(sim::Op::WriteTextFile, kRecord);
  machine.ExpectMessageBox(
      "Erledigt.                                        \n"
      "Das Bild erscheint nach dem n\344chsten Neustart.   \n"
      "                                                 \n"
      "Die Datei Bildkennung im Datenordner konnte nicht\n"
      "geschrieben werden. Die Zeile im Protokoll       \n"
      "Pelmora.log konnte nicht geschrieben werden.     \n"
      "                                                 \n"
      "R\374ckgabewert 0                                   \n",
      kResultCaption, kInformation, IDOK);
  EXPECT_EQ(RunWith({"/install", kChosen}), 0);
  EXPECT_EQ(Backgrounds().back(), "backgroundDefault.jpg=NEW");
}

// The help box is the help whether or not its record line could be written.
TEST_P(DataFileTellingTest, HelpStaysTheHelpWithoutARecord) {
  LayImages("X", std::nullopt);
  machine.Fail(sim::Op::WriteTextFile, kRecord);
  machine.ExpectMessageBox(kHelpText, kCommandLineCaption, kInformation, IDOK);
  EXPECT_EQ(RunWith({"/?"}), 0);
  EXPECT_FALSE(machine.Exists(kRecord));
}

// Neither /? nor a bad use clears anything in a data folder others may
// change: what lies at the transient names may be someone else's.
TEST_P(DataFileTellingTest, HelpAndBadUseClearNothingInAnUnsafeDataFolder) {
  for (const char* argument : {"/?", "/bogus"}) {
    SetUp();
    LayImages("X", std::nullopt);
    machine.SetVisibleDesktop(false);
    for (const char* file : {"OEM-Bild.neu-1", "Pelmora.log.neu-1", "Formbilder.neu-2", "Bildkennung.neu-4"}) {
      machine.AddFile(std::string(kData) + file, "alt");
    }
    machine.SetFileSecurity(native::kDataFolder, false, true);
    RunWith({argument});
    for (const char* file : {"OEM-Bild.neu-1", "Pelmora.log.neu-1", "Formbilder.neu-2", "Bildkennung.neu-4"}) {
      EXPECT_TRUE(machine.Exists(std::string(kData) + file)) << argument << " " << file;
    }
    EXPECT_FALSE(machine.Exists(kRecord)) << argument;
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, DataFileTellingTest, commands::kBothKinds, commands::KindName);

}  // namespace
}  // namespace cli
