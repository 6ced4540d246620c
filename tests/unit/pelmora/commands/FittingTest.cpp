// "Bild auswählen..." with a file the logon screen would not show as it is:
// too large, or no JPEG by its content. A fitting copy is offered, made and
// installed only when the user agrees; the user's file stays as it was and
// no temporary copy is left on any way.
#include "CommandTest.h"
#include "FittingBoxes.h"

#include "../image/Fixtures.h"

namespace commands {
namespace {

using commands::operator<<;  // table rows print as their names

constexpr const char* kNotEncoded =
    "Es konnte keine passende Kopie des Bildes erstellt\n"
    "werden.                                           \n"
    "Windows konnte das Bild nicht als JPEG speichern. \n"
    "                                                  \n"
    "Es wurde nichts ge\344ndert. W\344hlen Sie bitte ein    \n"
    "anderes Bild aus.                                 \n";
constexpr const char* kCopyNotArrived =
    "Das ausgew\344hlte Bild konnte nicht in den Ordner\n"
    "der Hintergrundbilder kopiert werden.          \n"
    "                                               \n"
    "Das Hintergrundbild wurde nicht ge\344ndert.      \n";

class FittingFixture : public CommandFixture {
 protected:
  void Choose(const std::string& content) {
    LayImages("X", "F");
    m_chosen = content;
    machine.AddFile(kChosen, content);
    machine.AnswerFileDialog(std::string(kChosen));
  }
  void Click() {
    Run([](DialogUser& main) { main.Click(IDC_CHOOSE_IMAGE); });
  }
  // After every way: the user's file as it was, alone in its folder, and
  // nothing left in the temporary folder.
  void ExpectUserFileKeptAndNoCopyLeft() const {
    EXPECT_EQ(machine.Read(kChosen), m_chosen);
    EXPECT_EQ(machine.ListBelow(kPictures), std::vector<std::string>{kChosen});
    EXPECT_TRUE(machine.ListBelow(sim::kTempFolder).empty());
  }
  void ExpectNothingChanged() const {
    EXPECT_EQ(Backgrounds(), (std::vector<std::string>{"Defaultxxx.jpg=F", "backgroundDefault.jpg=X"}));
    EXPECT_FALSE(Switch().has_value());
    EXPECT_TRUE(machine.ProgramStarts().empty());
    ExpectUserFileKeptAndNoCopyLeft();
  }
  // The installed image fits; the first image is kept, the user's file too.
  std::pair<unsigned, unsigned> ExpectFittingJpegInstalled() const {
    const std::pair<unsigned, unsigned> size = ExpectFittingJpegActive();
    EXPECT_EQ(machine.Read(native::kFirstImageCopy), "F");
    ExpectUserFileKeptAndNoCopyLeft();
    return size;
  }

  std::string m_chosen;
};

class FittingTest : public FittingFixture, public ::testing::WithParamInterface<Platform> {
 protected:
  Platform Kind() const override { return GetParam(); }
};

TEST_P(FittingTest, TooLargeYesInstallsAFittingCopyUnderTheChosenName) {
  Choose(LargePhoto());
  machine.ExpectMessageBox(kTooLargeText, "Hinweis...", kInformation, IDOK);
  machine.ExpectMessageBox(kFittingQuestion, kFittingCaption, kYesNoQuestion, IDYES);
  machine.ExpectMessageBox(kQuestionText, kQuestionCaption, kYesNoQuestion, IDYES);
  machine.ExpectMessageBox(kInstallPrompt, kRestartCaption, kYesNoQuestion, IDNO);
  Click();
  const auto [width, height] = ExpectFittingJpegInstalled();
  // Scaled down with its 4:3 kept (to a pixel's rounding).
  EXPECT_LT(width, 4000u);
  EXPECT_LE(width * 3 > height * 4 ? width * 3 - height * 4 : height * 4 - width * 3, 4u);
  // The copy went from memory straight into the backgrounds folder under the
  // chosen file's name; no folder was made anywhere for it.
  const std::string bg = Root() + "\\oobe\\info\\backgrounds";
  const std::vector<std::string> expected{"write " + bg + "\\Urlaub.jpg",
                                          "rename " + bg + "\\backgroundDefault.jpg -> " + bg + "\\Pelmora-Vorher-1.tmp",
                                          "rename " + bg + "\\Urlaub.jpg -> " + bg + "\\backgroundDefault.jpg",
                                          "delete " + bg + "\\Pelmora-Vorher-1.tmp"};
  EXPECT_EQ(FileEvents(), expected);
  EXPECT_TRUE(machine.CreatedFolders().empty());
}

TEST_P(FittingTest, ImageOfAnotherKindYesInstallsAJpegCopy) {
  Choose(Fixture("image.png"));
  machine.ExpectMessageBox(kNotAJpegQuestion, kFittingCaption, kYesNoQuestion, IDYES);
  machine.ExpectMessageBox(kQuestionText, kQuestionCaption, kYesNoQuestion, IDYES);
  machine.ExpectMessageBox(kInstallPrompt, kRestartCaption, kYesNoQuestion, IDNO);
  Click();
  // Never scaled up: the 40 x 30 image stays 40 x 30.
  EXPECT_EQ(ExpectFittingJpegInstalled(), (std::pair<unsigned, unsigned>{40, 30}));
}

// Every way out leaves the files, the switch, the user's file and the
// temporary folder as they were.
struct WayOut {
  const char* name;
  std::string (*content)();
  std::vector<std::pair<std::string, int>> boxes;  // text and answer, in order
  void (*fault)(sim::Machine&);
};

const WayOut kWaysOut[] = {
    {"TooLargeNo", LargePhoto, {{kTooLargeText, IDOK}, {kFittingQuestion, IDNO}}, nullptr},
    {"TooLargeYesThenNoToTheQuestion", LargePhoto,
     {{kTooLargeText, IDOK}, {kFittingQuestion, IDYES}, {kQuestionText, IDNO}}, nullptr},
    {"ImageOfAnotherKindNo", [] { return Fixture("image.bmp"); }, {{kNotAJpegQuestion, IDNO}}, nullptr},
    {"TextNamedJpg", [] { return std::string("Liebe Anna, hier das Bild.\r\n"); }, {{kNotAnImage, IDOK}}, nullptr},
    {"EmptyFile", [] { return std::string(); }, {{kNotAnImage, IDOK}}, nullptr},
    {"JpegCutShort", [] { return Cut(Fixture("photo.jpg"), 320); }, {{kNotAnImage, IDOK}}, nullptr},
    {"EncoderFails", LargePhoto, {{kTooLargeText, IDOK}, {kFittingQuestion, IDYES}, {kNotEncoded, IDOK}},
     [](sim::Machine& m) { m.FailEncoderFrom(1); }},
    {"EncoderFailsMidSearch", LargePhoto, {{kTooLargeText, IDOK}, {kFittingQuestion, IDYES}, {kNotEncoded, IDOK}},
     [](sim::Machine& m) { m.FailEncoderFrom(3); }},
};

class FittingWayOutTest : public FittingFixture,
                          public ::testing::WithParamInterface<std::tuple<Platform, WayOut>> {
 protected:
  Platform Kind() const override { return std::get<0>(GetParam()); }
};

TEST_P(FittingWayOutTest, ChangesNothing) {
  const WayOut& way = std::get<1>(GetParam());
  Choose(way.content());
  if (way.fault) way.fault(machine);
  for (const auto& [text, answer] : way.boxes) {
    const bool question = answer != IDOK;
    const char* caption = text == kQuestionText ? kQuestionCaption : question ? kFittingCaption : "Hinweis...";
    const UINT type = question ? kYesNoQuestion : text == kTooLargeText ? kInformation : kExclamation;
    machine.ExpectMessageBox(text, caption, type, answer);
  }
  Click();
  ExpectNothingChanged();
}

// The install itself fails after the copy was made: the copy goes all the same.
TEST_P(FittingTest, FailedInstallLeavesNoCopy) {
  Choose(Fixture("image.gif"));
  machine.Fail(Op::WriteFile, std::string(native::kBackgrounds) + "\\Urlaub.jpg");
  machine.ExpectMessageBox(kNotAJpegQuestion, kFittingCaption, kYesNoQuestion, IDYES);
  machine.ExpectMessageBox(kQuestionText, kQuestionCaption, kYesNoQuestion, IDYES);
  machine.ExpectMessageBox(kCopyNotArrived, "Fehler...", kErrorBox, IDOK);
  Click();
  ExpectNothingChanged();
}

INSTANTIATE_TEST_SUITE_P(BothKinds, FittingTest, kBothKinds, KindName);
INSTANTIATE_TEST_SUITE_P(WaysOut, FittingWayOutTest, ::testing::Combine(kBothKinds, ::testing::ValuesIn(kWaysOut)),
                         KindAndCaseName());

}  // namespace
}  // namespace commands
