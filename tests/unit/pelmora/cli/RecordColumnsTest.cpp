// The record's columns as a run writes them: the header of a new record,
// the time with its offset from UTC, the version from the resource script,
// the account, the command line as given, the full path, the code in its own
// column, and the detail (Windows' reason for an unreadable file, what a
// fitting copy holds); trimming keeps the header first.
#include "CommandLineTest.h"

#include <cstdio>

namespace cli {
namespace {

using commands::Jpeg;
using commands::operator<<;  // table rows print as their names

constexpr const char* kHeaderLine =
    "Zeit\tVersion\tKonto\tBefehlszeile\tDatei\tR\374ckgabewert\tBedeutung\tDetail\n";

using RecordColumnsTest = CommandLineTest;

// A new record starts with its header; every column is where the header says.
TEST_P(RecordColumnsTest, NewRecordStartsWithTheHeaderAndNamesEveryColumn) {
  machine.AddFile(commands::kChosen, Jpeg("NEW"));
  machine.SetAccount("NT AUTHORITY\\SYSTEM");
  EXPECT_EQ(RunWith({"/install", commands::kChosen, "/q"}), 0);
  EXPECT_EQ(machine.Read(kRecord),
            std::string(kHeaderLine) +
                "2024-03-01T08:00:00+01:00\t1.0.0.2\tNT AUTHORITY\\SYSTEM\t/install C:\\Users\\Anna\\Pictures\\Urlaub.jpg "
                "/q\tC:\\Users\\Anna\\Pictures\\Urlaub.jpg\t0\tErledigt\t12 Formbilder geschrieben\n");
}

struct OffsetCase {
  const char* name;
  int minutes;
  const char* written;
};

const OffsetCase kOffsetCases[] = {
    {"Winter", 60, "2024-03-01T08:00:00+01:00"},
    {"Summer", 120, "2024-03-01T08:00:00+02:00"},
    {"Utc", 0, "2024-03-01T08:00:00+00:00"},
    {"West", -300, "2024-03-01T08:00:00-05:00"},
    {"HalfHour", 330, "2024-03-01T08:00:00+05:30"},
    {"WestHalfHour", -210, "2024-03-01T08:00:00-03:30"},
};

using OffsetTest = KindAndRowTest<OffsetCase>;

TEST_P(OffsetTest, TimeCarriesItsOffsetFromUtc) {
  const OffsetCase& c = std::get<1>(GetParam());
  machine.SetUtcOffset(c.minutes);
  EXPECT_EQ(RunWith({"/status", "/quiet"}), 10);
  const std::string text = machine.Read(kRecord);
  ASSERT_EQ(text.rfind(kHeaderLine, 0), 0u);
  EXPECT_EQ(text.substr(std::string(kHeaderLine).size(), text.find('\t', std::string(kHeaderLine).size()) -
                                                            std::string(kHeaderLine).size()),
            c.written);
}

INSTANTIATE_TEST_SUITE_P(Offsets, OffsetTest, ::testing::Combine(commands::kBothKinds, ::testing::ValuesIn(kOffsetCases)),
                         commands::KindAndCaseName());

// A relative path goes in as Windows completes it (from the working folder);
// an unreadable file's line says Windows' reason with its number.
struct PathCase {
  const char* name;
  std::string given;
  std::string fullPath;
  std::string result;  // code, meaning and detail columns
};

const PathCase kPathCases[] = {
    {"Relative", "Urlaub.jpg", "C:\\Users\\Anna\\Pictures\\Urlaub.jpg", "0\tErledigt\t12 Formbilder geschrieben"},
    {"DotDot", "..\\Pictures\\Urlaub.jpg", "C:\\Users\\Anna\\Pictures\\Urlaub.jpg", "0\tErledigt\t12 Formbilder geschrieben"},
    {"FileMissing", "C:\\Users\\Anna\\Pictures\\fehlt.jpg", "C:\\Users\\Anna\\Pictures\\fehlt.jpg",
     "4\tBilddatei fehlt oder ist nicht lesbar\tFile not found. (2)"},
    {"FolderMissing", "C:\\Users\\Anna\\Weg\\fehlt.jpg", "C:\\Users\\Anna\\Weg\\fehlt.jpg",
     "4\tBilddatei fehlt oder ist nicht lesbar\tPath not found. (3)"},
    {"ShareMissing", "\\\\server\\share\\logon.jpg", "\\\\server\\share\\logon.jpg",
     "4\tBilddatei fehlt oder ist nicht lesbar\tNetwork path not found. (53)"},
    {"AccessDenied", "C:\\Users\\Anna\\Pictures\\Gesperrt.jpg", "C:\\Users\\Anna\\Pictures\\Gesperrt.jpg",
     "4\tBilddatei fehlt oder ist nicht lesbar\tAccess denied. (5)"},
};

using PathColumnTest = KindAndRowTest<PathCase>;

TEST_P(PathColumnTest, FullPathAndWhyItCouldNotBeRead) {
  const PathCase& c = std::get<1>(GetParam());
  machine.AddFile(commands::kChosen, Jpeg("NEW"));
  machine.AddFile("C:\\Users\\Anna\\Pictures\\Gesperrt.jpg", Jpeg("G"));
  machine.Fail(sim::Op::OpenFile, "C:\\Users\\Anna\\Pictures\\Gesperrt.jpg");
  machine.SetCurrentDirectory("C:\\Users\\Anna\\Pictures");
  RunWith({"/install", c.given, "/quiet"});
  EXPECT_EQ(RecordLines(), std::vector<std::string>{"/install " + c.given + " /quiet\t" + c.fullPath + "\t" + c.result});
}

INSTANTIATE_TEST_SUITE_P(Paths, PathColumnTest, ::testing::Combine(commands::kBothKinds, ::testing::ValuesIn(kPathCases)),
                         commands::KindAndCaseName());

// Past the bound the oldest lines go; the header stays first, and an older
// record without a header gets one.
TEST_P(RecordColumnsTest, TrimmingKeepsTheHeaderFirstAndTheNewestLines) {
  std::string old = kHeaderLine;
  for (int i = 0; i < 1000; ++i) {
    char line[120];
    std::snprintf(line, sizeof(line),
                  "2023-01-01T00:00:00+01:00\t1.0.0.1\tPC042\\Admin\t/status\t-\t10\talte Zeile %04d\t-\n", i);
    old += line;
  }
  ASSERT_GT(old.size(), 64u * 1024);
  machine.AddFile(kRecord, old);
  EXPECT_EQ(RunWith({"/status", "/quiet"}), 10);
  const std::string newest =
      "2024-03-01T08:00:00+01:00\t1.0.0.2\tPC042\\Admin\t/status /quiet\t-\t10\tKein eigenes Hintergrundbild "
      "vorhanden\t-\n";
  const std::string text = machine.Read(kRecord);
  EXPECT_LE(text.size(), 32u * 1024 + 200);
  EXPECT_EQ(text.rfind(kHeaderLine, 0), 0u);
  EXPECT_EQ(text.find("Zeit\t", 1), std::string::npos) << "one header";
  EXPECT_EQ(text.compare(std::string(kHeaderLine).size(), 26, "2023-01-01T00:00:00+01:00\t"), 0)
      << "a whole line below the header";
  EXPECT_EQ(text.substr(text.size() - newest.size()), newest);
  EXPECT_NE(text.find("alte Zeile 0999"), std::string::npos);
  EXPECT_EQ(text.find("alte Zeile 0000"), std::string::npos);
  // Below the bound nothing goes.
  EXPECT_EQ(RunWith({"/status", "/quiet"}), 10);
  EXPECT_EQ(machine.Read(kRecord), text + newest);
}

TEST_P(RecordColumnsTest, OlderRecordWithoutHeaderGetsItFirst) {
  const std::string older = "2024-02-01 07:00:00\t/status\t-\t11 Eigenes Bild aktiv\n";
  machine.AddFile(kRecord, older);
  EXPECT_EQ(RunWith({"/status", "/quiet"}), 10);
  EXPECT_EQ(machine.Read(kRecord), std::string(kHeaderLine) + older +
                                       "2024-03-01T08:00:00+01:00\t1.0.0.2\tPC042\\Admin\t/status /quiet\t-\t10\t"
                                       "Kein eigenes Hintergrundbild vorhanden\t-\n");
}

INSTANTIATE_TEST_SUITE_P(BothKinds, RecordColumnsTest, commands::kBothKinds, commands::KindName);

}  // namespace
}  // namespace cli
