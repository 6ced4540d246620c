// A record line stays one line of eight columns whatever the command line
// hands in: control characters and the escape character are written as
// "%" and two hex digits, every other byte as it is.
#include "CommandLineTest.h"

#include "cli/RecordField.h"

namespace cli {
namespace {

using commands::Jpeg;
using commands::operator<<;  // table rows print as their names

struct FieldCase {
  const char* name;
  std::string text;
  std::string written;
};

const FieldCase kFieldCases[] = {
    {"PlainPath", "C:\\Users\\Anna\\Pictures\\Urlaub.jpg", "C:\\Users\\Anna\\Pictures\\Urlaub.jpg"},
    {"Tab", "a\tb", "a%09b"},
    {"LineFeed", "a\nb", "a%0Ab"},
    {"CarriageReturnLineFeed", "a\r\nb", "a%0D%0Ab"},
    {"OtherControlCharacters", std::string("\x01\x1B\x1F\x7F", 4), "%01%1B%1F%7F"},
    {"EscapeCharacterItself", "100%.jpg", "100%25.jpg"},
    // Read back, "%09" could be the tab or these three characters: the escape of "%" tells them apart.
    {"EscapeLookalike", "%09", "%2509"},
    {"Windows1252LettersStay", "Gr\374\337e \344\366\374\304\326\334 \200 \240", "Gr\374\337e \344\366\374\304\326\334 \200 \240"},
    {"Empty", "", ""},
};

class RecordFieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(RecordFieldTest, WrittenAsExpected) {
  EXPECT_EQ(RecordField(GetParam().text).Str(), GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(Table, RecordFieldTest, ::testing::ValuesIn(kFieldCases),
                         [](const ::testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.name); });

// A file argument that would forge a second line: the run adds exactly one
// line, and its fields are where they belong.
using RecordLineTest = CommandLineTest;

TEST_P(RecordLineTest, FileArgumentWithTabAndLineFeedStaysOneLine) {
  const std::string forged = "C:\\Users\\Anna\\x.jpg\t-\t0 Erledigt\n2024-03-01 08:00:00\t/install\tC:\\y.jpg";
  machine.AddFile(commands::kChosen, Jpeg("NEW"));
  EXPECT_EQ(RunWith({"/install", commands::kChosen, "/quiet"}), 0);
  EXPECT_EQ(RunWith({"/install", forged, "/quiet"}), 4);

  const std::string text = machine.Read(kRecord);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3) << "the header and two lines";
  // The missing file's folder is missing too: Windows says the path is not found.
  EXPECT_EQ(RecordLines(),
            (std::vector<std::string>{
                "/install C:\\Users\\Anna\\Pictures\\Urlaub.jpg /quiet\tC:\\Users\\Anna\\Pictures\\Urlaub.jpg\t0\t"
                "Erledigt\t12 Formbilder geschrieben",
                "/install \"C:\\Users\\Anna\\x.jpg%09-%090 Erledigt%0A2024-03-01 08:00:00%09/install%09C:\\y.jpg\" "
                "/quiet\tC:\\Users\\Anna\\x.jpg%09-%090 Erledigt%0A2024-03-01 08:00:00%09\\install%09C:\\y.jpg\t4\t"
                "Bilddatei fehlt oder ist nicht lesbar\tPath not found. (3)"}));
}

// Bad use records the arguments as they were given, escaped as well.
TEST_P(RecordLineTest, BadUseArgumentsAreEscaped) {
  EXPECT_EQ(RunWith({"/install", "a.jpg", "b\n.jpg", "/quiet"}), 1);
  const std::vector<std::string> record = RecordLines();
  ASSERT_EQ(record.size(), 1u);
  EXPECT_EQ(record[0].find('\n'), std::string::npos);
  EXPECT_NE(record[0].find("b%0A.jpg"), std::string::npos) << record[0];
  EXPECT_EQ(std::count(record[0].begin(), record[0].end(), '\t'), 4) << record[0];
}

INSTANTIATE_TEST_SUITE_P(BothKinds, RecordLineTest, commands::kBothKinds, commands::KindName);

}  // namespace
}  // namespace cli
