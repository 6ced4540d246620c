// "Bild auswählen..." ways out before anything changes: Cancel, No, the size
// limit, and every chosen file that cannot be installed safely.
#include "CommandTest.h"
#include "CommandTexts.h"

namespace commands {
namespace {

using commands::operator<<;  // table rows print as their names
using sim::DialogUser;
using sim::Op;
using sim::Platform;

constexpr UINT kInformation = 0x40;
constexpr UINT kExclamation = 0x30;
constexpr const char* kTooLargeText =
    "Die Dateigr\366\337e des ausgew\344hlten Bildes ist zu gro\337!\n"
    "Die Dateigr\366\337e darf maximal 240 KB betragen.       \n"
    "                                                   \n"
    "W\344hlen Sie Bitte ein anderes Bild aus.             \n";

class WayOutTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    LayImages("X", "F");
  }
  // The user picks `path`; `script` says what is asked then.
  void Pick(const std::string& path) { machine.AnswerFileDialog(path); }
  void ExpectRefusal(const CString& text) {
    machine.ExpectMessageBox(text.Str(), "Hinweis...", kExclamation, IDOK);
  }
  void CheckNothingChanged(DialogUser& main) {
    for (int id : {IDOK, IDC_RESTORE_STOCK, IDC_RESTORE_FIRST, IDC_CHOOSE_IMAGE, IDC_HELP_FIRST, IDC_HELP_STOCK}) {
      EXPECT_TRUE(main.Visible(id)) << id;
    }
    EXPECT_EQ(FirstImageSaved(main), 1);
  }
  void RunAndCheck() {
    const std::vector<std::string> before = Backgrounds();
    Run([this](DialogUser& main) {
      main.Click(IDC_CHOOSE_IMAGE);
      CheckNothingChanged(main);
    });
    EXPECT_EQ(Backgrounds(), before);
    EXPECT_TRUE(machine.FileOperations().empty());
    EXPECT_TRUE(Events("pos").empty());  // no sweep
    EXPECT_FALSE(Switch().has_value());
    EXPECT_TRUE(machine.ProgramStarts().empty());
  }
};

TEST_P(WayOutTest, CancelInTheFileDialog) {
  machine.AnswerFileDialog(std::nullopt);
  RunAndCheck();
}

TEST_P(WayOutTest, NoToTheQuestion) {
  machine.AddFile(kChosen, "NEW");
  Pick(kChosen);
  machine.ExpectMessageBox(kQuestionText, kQuestionCaption, kYesNoQuestion, IDNO);
  RunAndCheck();
}

TEST_P(WayOutTest, OneByteOverTheSizeLimit) {
  machine.AddFile(kChosen, std::string(249857, 'j'));
  Pick(kChosen);
  machine.ExpectMessageBox(kTooLargeText, "Hinweis...", kInformation, IDOK);
  RunAndCheck();
}

TEST_P(WayOutTest, ExactlyTheSizeLimitIsAskedFor) {
  machine.AddFile(kChosen, std::string(249856, 'j'));
  Pick(kChosen);
  machine.ExpectMessageBox(kQuestionText, kQuestionCaption, kYesNoQuestion, IDNO);
  RunAndCheck();
}

TEST_P(WayOutTest, FileThatCannotBeRead) {
  machine.AddFile(kChosen, "NEW");
  machine.Fail(Op::OpenFile, kChosen);  // held open by another program
  Pick(kChosen);
  ExpectRefusal(UnreadableImageText());
  RunAndCheck();
}

TEST_P(WayOutTest, TypedNameOfNoFile) {
  Pick(std::string(kPictures) + "\\Gibtsnicht.jpg");
  ExpectRefusal(UnreadableImageText());
  RunAndCheck();
}

// Copied onto itself and renamed, a file of the backgrounds folder would be
// gone from its place, or the first image with it.
TEST_P(WayOutTest, FileFromTheBackgroundsFolder) {
  machine.AddFile(std::string(native::kBackgrounds) + "\\Anderes.jpg", "OTHER");
  for (const char* name : {"backgroundDefault.jpg", "Defaultxxx.jpg", "Anderes.jpg", "BACKGROUNDDEFAULT.JPG"}) {
    Pick(Program(name));
    ExpectRefusal(ImageInBackgroundsFolderText("C:\\Windows\\System32\\oobe\\info\\backgrounds"));
  }
  const std::vector<std::string> before = Backgrounds();
  Run([this](DialogUser& main) {
    for (int i = 0; i < 4; ++i) main.Click(IDC_CHOOSE_IMAGE);
    CheckNothingChanged(main);
  });
  EXPECT_EQ(Backgrounds(), before);
  EXPECT_TRUE(machine.FileOperations().empty());
}

// A copy under this name would overwrite the first image.
TEST_P(WayOutTest, FileNamedLikeTheFirstImageCopy) {
  machine.AddFile(std::string(kPictures) + "\\defaultXXX.jpg", "NEW");
  Pick(std::string(kPictures) + "\\defaultXXX.jpg");
  ExpectRefusal(ReservedNameText());
  RunAndCheck();
}

// The existence test cannot see a path of more than 259 characters.
TEST_P(WayOutTest, NameTooLongForTheBackgroundsFolder) {
  const size_t room = 259 - Program("").size();  // the longest name that still fits
  const std::string tooLong = std::string(kPictures) + "\\" + std::string(room + 1 - 4, 'n') + ".jpg";
  machine.AddFile(tooLong, "NEW");
  Pick(tooLong);
  ExpectRefusal(NameTooLongText());
  RunAndCheck();
}

TEST_P(WayOutTest, LongestNameThatFitsIsInstalled) {
  const size_t room = 259 - Program("").size();
  const std::string longest = std::string(kPictures) + "\\" + std::string(room - 4, 'n') + ".jpg";
  machine.AddFile(longest, "NEW");
  ScriptInstall(longest);
  Run([](DialogUser& main) { main.Click(IDC_CHOOSE_IMAGE); });
  EXPECT_EQ(Backgrounds(), (std::vector<std::string>{"Defaultxxx.jpg=F", "backgroundDefault.jpg=NEW"}));
}

// Cancel re-tests the active image: the stock button follows it.
TEST_P(WayOutTest, CancelSetsTheStockButtonFromTheActiveImage) {
  machine.AnswerFileDialog(std::nullopt);
  Run([this](DialogUser& main) {
    machine.Remove(native::kActiveImage);
    machine.Remove(native::kFirstImageCopy);
    EXPECT_TRUE(main.Enabled(IDC_RESTORE_STOCK));
    main.Click(IDC_CHOOSE_IMAGE);
    EXPECT_FALSE(main.Enabled(IDC_RESTORE_STOCK));
  });
}

INSTANTIATE_TEST_SUITE_P(BothKinds, WayOutTest, kBothKinds, KindName);

}  // namespace
}  // namespace commands
