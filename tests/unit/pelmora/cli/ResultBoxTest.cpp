// The result box of a run without /quiet: the detail and the note, each one
// line in the record, are wrapped at spaces to the width of the other boxes;
// a word too long for a line (a path) stays whole.
#include "cli/CliTexts.h"

#include <gtest/gtest.h>

#include <string>

namespace cli {
namespace {

// Compares the whole text of the result box, character for character, with a table of expected
// boxes. A row hands its code, detail and note to ResultText; the box then holds the code's
// meaning, the detail, a blank line, the note with a blank line of its own, and the code. An empty
// detail or note leaves no line behind. The lines are padded with spaces to the longest one, so a
// change in that line's width moves the ends of the others.
struct ResultBoxCase {
  const char* name;
  int exitCode;
  // Given without its closing period, which the box adds.
  const char* detail;
  const char* note;
  // An octal escape ends after three digits, so the c after \374 stays a letter; a hex escape
  // would take it in as a digit.
  const char* box;
};

// The limit of a line lies between the first two rows: 52 columns with the period fit, 56 with
// "nie." do not, and that box is then only 51 wide. The path alone has 61 columns and widens its
// whole box to that.
const ResultBoxCase kCases[] = {
    // 51 characters and the period: still one line; one more word breaks it.
    {"FullLineFits", 7, "Die Kopie kam nicht im Ordner der Bilder an, leider",
     "",
     "Dateioperation fehlgeschlagen.                      \n"
     "Die Kopie kam nicht im Ordner der Bilder an, leider.\n"
     "                                                    \n"
     "R\374ckgabewert 7                                      \n"},
    {"OneWordMoreBreaks", 7, "Die Kopie kam nicht im Ordner der Bilder an, leider nie",
     "",
     "Dateioperation fehlgeschlagen.                     \n"
     "Die Kopie kam nicht im Ordner der Bilder an, leider\n"
     "nie.                                               \n"
     "                                                   \n"
     "R\374ckgabewert 7                                     \n"},
    {"LongPathStaysWhole", 4, "Datei C:\\Users\\Anna\\Pictures\\Urlaub\\2026\\Sommer\\Strand-am-Abend.jpg fehlt",
     "",
     "Bilddatei fehlt oder ist nicht lesbar.                       \n"
     "Datei                                                        \n"
     "C:\\Users\\Anna\\Pictures\\Urlaub\\2026\\Sommer\\Strand-am-Abend.jpg\n"
     "fehlt.                                                       \n"
     "                                                             \n"
     "R\374ckgabewert 4                                               \n"},
    {"DetailAndNoteEachWrapped", 0, "Das Bild erscheint nach dem n\344chsten Neustart. 12 Formbilder geschrieben",
     "Kein Ereignis im Anwendungsprotokoll, denn das Protokoll ist voll (Fehler 1502)",
     "Erledigt.                                        \n"
     "Das Bild erscheint nach dem n\344chsten Neustart. 12\n"
     "Formbilder geschrieben.                          \n"
     "                                                 \n"
     "Kein Ereignis im Anwendungsprotokoll, denn das   \n"
     "Protokoll ist voll (Fehler 1502).                \n"
     "                                                 \n"
     "R\374ckgabewert 0                                   \n"},
    {"NoteWithoutDetail", 0, "",
     "Kein Ereignis im Anwendungsprotokoll (Fehler 1502)",
     "Erledigt.                                          \n"
     "                                                   \n"
     "Kein Ereignis im Anwendungsprotokoll (Fehler 1502).\n"
     "                                                   \n"
     "R\374ckgabewert 0                                     \n"},
};

class ResultBoxTest : public ::testing::TestWithParam<ResultBoxCase> {};

TEST_P(ResultBoxTest, WrapsDetailAndNote) {
  const ResultBoxCase& c = GetParam();
  // As std::string the characters are compared; two char pointers would be compared by address.
  EXPECT_EQ(std::string(ResultText(c.exitCode, c.detail, c.note)), c.box);
}

INSTANTIATE_TEST_SUITE_P(Cases, ResultBoxTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ResultBoxCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cli
