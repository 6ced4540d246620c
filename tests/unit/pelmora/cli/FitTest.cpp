// /install with a file the logon screen would not show as it is: refused
// with its own exit code without /fit, installed as a fitting JPEG copy with
// /fit. The user's file stays as it was, and no temporary copy is left.
#include "CommandLineTest.h"

#include "../image/Fixtures.h"

namespace cli {
namespace {

using commands::kChosen;
using commands::operator<<;  // table rows print as their names

struct FitCase {
  const char* name;
  std::string (*content)();
  bool fit;
  int exitCode;
  std::string recordResult;  // the record line's last field
  void (*fault)(sim::Machine&);
};

std::string Png() { return Fixture("image.png"); }
std::string Text() { return "Liebe Anna, hier das Bild.\r\n"; }

// 700 x 700 pixels: within the 1366 x 768 screen, and the next size step
// (630) is below the smallest longer side searched, so only this size is
// tried, and the simulated encoder gives 700 * 700 * 60 / 100 = 294,000
// bytes even at the lowest quality: no copy fits.
std::string SquareJpeg() { return commands::Jpeg("SQ", 300000, 700, 700); }
std::string SquarePng() {
  return std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\x02\xBC\0\0\x02\xBC\x08\x02\0\0\0\0\0\0\0", 33);
}

const FitCase kFitCases[] = {
    {"TooLargeWithoutFit", commands::LargePhoto, false, 3, "3 Bild zu gro\337", nullptr},
    // The copy's bytes are the simulated encoder's width * height * quality / 100.
    {"TooLargeWithFit", commands::LargePhoto, true, 0,
     "0 Erledigt: Passende Kopie eingesetzt: 247242 Bytes, 672x504 Pixel, Qualit\344t 73. 12 Formbilder geschrieben", nullptr},
    {"PngWithoutFit", Png, false, 9,
     "9 Bild ist kein JPEG (oder gar kein Bild): Die Datei ist ein Bild, aber kein JPEG; /fit erstellt eine JPEG-Kopie",
     nullptr},
    {"PngWithFit", Png, true, 0, "0 Erledigt: Passende Kopie eingesetzt: 1140 Bytes, 40x30 Pixel, Qualit\344t 95. 12 Formbilder geschrieben",
     nullptr},
    {"TextWithoutFit", Text, false, 9,
     "9 Bild ist kein JPEG (oder gar kein Bild): Die Datei ist kein Bild, das Windows lesen kann", nullptr},
    {"TextWithFit", Text, true, 9,
     "9 Bild ist kein JPEG (oder gar kein Bild): Die Datei ist kein Bild, das Windows lesen kann", nullptr},
    // Nothing fits: refused as too large (3), as docs/administrators.md says, for a JPEG
    // too large and for an image of another kind alike.
    {"TooLargeNothingFitsWithFit", SquareJpeg, true, 3,
     "3 Bild zu gro\337: Auch verkleinert bleibt das Bild zu gro\337", nullptr},
    {"PngNothingFitsWithFit", SquarePng, true, 3,
     "3 Bild zu gro\337: Auch verkleinert bleibt das Bild zu gro\337", nullptr},
    {"PngNothingFitsWithoutFit", SquarePng, false, 9,
     "9 Bild ist kein JPEG (oder gar kein Bild): Die Datei ist ein Bild, aber kein JPEG; /fit erstellt eine JPEG-Kopie",
     nullptr},
    // The encoder failing is no "nothing fits": a failed file operation (7).
    {"PngEncoderFailsWithFit", SquarePng, true, 7,
     "7 Dateioperation fehlgeschlagen: Windows konnte das Bild nicht als JPEG speichern",
     [](sim::Machine& m) { m.FailEncoderFrom(1); }},
    {"EncoderFailsWithFit", commands::LargePhoto, true, 7,
     "7 Dateioperation fehlgeschlagen: Windows konnte das Bild nicht als JPEG speichern",
     [](sim::Machine& m) { m.FailEncoderFrom(1); }},
    // The first two sizes tried, then the encoder gives out mid-search.
    {"EncoderFailsMidSearchWithFit", commands::LargePhoto, true, 7,
     "7 Dateioperation fehlgeschlagen: Windows konnte das Bild nicht als JPEG speichern",
     [](sim::Machine& m) { m.FailEncoderFrom(3); }},
};

using FitTest = KindAndRowTest<FitCase>;

TEST_P(FitTest, ExitCodeFilesAndNoCopyLeft) {
  const FitCase& c = std::get<1>(GetParam());
  LayImages("X", "F");
  const std::string chosen = c.content();
  machine.AddFile(kChosen, chosen);
  if (c.fault) c.fault(machine);
  std::vector<std::string> arguments{"/install", kChosen};
  if (c.fit) arguments.push_back("/fit");
  arguments.push_back("/quiet");

  machine.SetCommandLine(arguments);
  EXPECT_EQ(sim::RunProgram(), c.exitCode);

  const std::vector<std::string> record = RecordLines();
  ASSERT_EQ(record.size(), 1u);
  EXPECT_EQ(ResultOf(record[0]), c.recordResult);
  EXPECT_EQ(machine.Read(kChosen), chosen);
  EXPECT_EQ(machine.ListBelow(commands::kPictures), std::vector<std::string>{kChosen});
  EXPECT_TRUE(machine.ListBelow(sim::kTempFolder).empty());
  EXPECT_TRUE(machine.CreatedFolders().empty());
  EXPECT_TRUE(machine.MessageBoxes().empty());
  if (c.exitCode != 0) {
    EXPECT_EQ(Backgrounds(), (std::vector<std::string>{"Defaultxxx.jpg=F", "backgroundDefault.jpg=X"}));
    EXPECT_FALSE(Switch().has_value());
    return;
  }
  ExpectFittingJpegActive();
}

INSTANTIATE_TEST_SUITE_P(Fit, FitTest, ::testing::Combine(commands::kBothKinds, ::testing::ValuesIn(kFitCases)),
                         commands::KindAndCaseName());

}  // namespace
}  // namespace cli
