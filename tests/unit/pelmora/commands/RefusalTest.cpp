// "Bild auswählen..." ways out before anything changes: Cancel, No, the size
// limit, and every chosen file that cannot be installed safely.
#include "CommandTest.h"
#include "FittingBoxes.h"

#include <cctype>

namespace commands {
namespace {

using commands::operator<<;  // table rows print as their names

const char* const kUnreadable =
    "Die ausgew\344hlte Datei kann nicht gelesen werden.   \n"
    "Vielleicht gibt es sie nicht mehr, oder ein anderes\n"
    "Programm h\344lt sie ge\366ffnet.                        \n"
    "                                                   \n"
    "W\344hlen Sie bitte ein anderes Bild aus.             \n";
const char* const kNameTooLong =
    "Der Name der ausgew\344hlten Datei ist zu lang.\n"
    "                                            \n"
    "Geben Sie der Datei einen k\374rzeren Namen und\n"
    "w\344hlen Sie sie dann noch einmal aus.        \n";
// The System32 form, the one the user finds in Explorer, on both kinds.
const char* const kReservedName =
    "Die ausgew\344hlte Datei hei\337t \"Defaultxxx.jpg\".\n"
    "Unter diesem Namen bewahrt Pelmora das erste \n"
    "Hintergrundbild auf.                         \n"
    "                                             \n"
    "Geben Sie der Datei einen anderen Namen und  \n"
    "w\344hlen Sie sie dann noch einmal aus.         \n";

const char* const kNameNotInCodePage =
    "Der Pfad der ausgew\344hlten Datei enth\344lt ein Zeichen\n"
    "au\337erhalb des ANSI-Zeichensatzes; Windows h\344tte es \n"
    "durch ein anderes ersetzt.                         \n"
    "                                                   \n"
    "Benennen Sie die Datei oder ihren Ordner um und    \n"
    "w\344hlen Sie sie dann noch einmal aus.               \n";

// What a stock restore leaves: an active image, the first image kept and the
// switch at 0. Both restore buttons start enabled, and no way out changes them.
class WayOutTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    LayImages("X", "F");
    machine.SetRegistryDword(sim::RegistryView::Native, kSwitchKey, "OEMBackground", 0);
  }
  // The user picks `path`; `script` says what is asked then.
  void Pick(const std::string& path) { machine.AnswerFileDialog(path); }
  void ExpectRefusal(const char* text) {
    machine.ExpectMessageBox(text, "Hinweis...", kExclamation, IDOK);
  }
  void CheckNothingChanged(DialogUser& main) {
    for (int id : {IDOK, IDC_RESTORE_STOCK, IDC_RESTORE_FIRST, IDC_CHOOSE_IMAGE, IDC_HELP_FIRST, IDC_HELP_STOCK}) {
      EXPECT_TRUE(main.Visible(id)) << id;
    }
    EXPECT_EQ(FirstImageSaved(main), 1);
    EXPECT_TRUE(main.Enabled(IDC_RESTORE_STOCK));
    EXPECT_TRUE(main.Enabled(IDC_RESTORE_FIRST));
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
    EXPECT_EQ(Switch(), DWORD{0});
    EXPECT_TRUE(machine.ProgramStarts().empty());
  }
};

TEST_P(WayOutTest, CancelInTheFileDialog) {
  machine.AnswerFileDialog(std::nullopt);
  RunAndCheck();
}

TEST_P(WayOutTest, NoToTheQuestion) {
  machine.AddFile(kChosen, Jpeg("NEW"));
  Pick(kChosen);
  machine.ExpectMessageBox(kQuestionText, kQuestionCaption, kYesNoQuestion, IDNO);
  RunAndCheck();
}

// The size message, then the offer of a fitting copy, declined.
TEST_P(WayOutTest, OneByteOverTheSizeLimit) {
  machine.AddFile(kChosen, Jpeg("j", 249857));
  Pick(kChosen);
  machine.ExpectMessageBox(kTooLargeText, "Hinweis...", kInformation, IDOK);
  machine.ExpectMessageBox(kFittingQuestion, kFittingCaption, kYesNoQuestion, IDNO);
  RunAndCheck();
}

TEST_P(WayOutTest, ExactlyTheSizeLimitIsAskedFor) {
  machine.AddFile(kChosen, Jpeg("j", 249856));
  Pick(kChosen);
  machine.ExpectMessageBox(kQuestionText, kQuestionCaption, kYesNoQuestion, IDNO);
  RunAndCheck();
}

TEST_P(WayOutTest, FileThatCannotBeRead) {
  machine.AddFile(kChosen, Jpeg("NEW"));
  machine.Fail(Op::OpenFile, kChosen);  // held open by another program
  Pick(kChosen);
  ExpectRefusal(kUnreadable);
  RunAndCheck();
}

TEST_P(WayOutTest, TypedNameOfNoFile) {
  Pick(std::string(kPictures) + "\\Gibtsnicht.jpg");
  ExpectRefusal(kUnreadable);
  RunAndCheck();
}

// Copied onto itself and renamed, a file of the backgrounds folder would be
// gone from its place, or the first image with it.
TEST_P(WayOutTest, FileFromTheBackgroundsFolder) {
  machine.AddFile(std::string(native::kBackgrounds) + "\\Anderes.jpg", "OTHER");
  for (const char* name : {"backgroundDefault.jpg", "Defaultxxx.jpg", "Anderes.jpg", "BACKGROUNDDEFAULT.JPG"}) {
    Pick(Program(name));
    ExpectRefusal(kInBackgroundsFolder);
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
  machine.AddFile(std::string(kPictures) + "\\defaultXXX.jpg", Jpeg("NEW"));
  Pick(std::string(kPictures) + "\\defaultXXX.jpg");
  ExpectRefusal(kReservedName);
  RunAndCheck();
}

// The existence test cannot see a path of more than 259 characters.
TEST_P(WayOutTest, NameTooLongForTheBackgroundsFolder) {
  const size_t room = 259 - Program("").size();  // the longest name that still fits
  const std::string tooLong = std::string(kPictures) + "\\" + std::string(room + 1 - 4, 'n') + ".jpg";
  machine.AddFile(tooLong, Jpeg("NEW"));
  Pick(tooLong);
  ExpectRefusal(kNameTooLong);
  RunAndCheck();
}

TEST_P(WayOutTest, LongestNameThatFitsIsInstalled) {
  const size_t room = 259 - Program("").size();
  const std::string longest = std::string(kPictures) + "\\" + std::string(room - 4, 'n') + ".jpg";
  machine.AddFile(longest, Jpeg("NEW"));
  ScriptInstall(longest);
  Run([](DialogUser& main) { main.Click(IDC_CHOOSE_IMAGE); });
  EXPECT_EQ(Backgrounds(), (std::vector<std::string>{"Defaultxxx.jpg=F", "backgroundDefault.jpg=NEW"}));
}

// Names the file dialog hands out with characters Windows-1252 has no place
// for. Their ANSI form would name another file: the full-width backslash and
// full stop become '\\' and '.', and the harmless picture in Public\Pictures
// becomes Anna's private one. Each is refused, and nothing is read.
TEST_P(WayOutTest, NameThatDoesNotConvertBackIsRefused) {
  const std::string privat = "C:\\Users\\Anna\\Documents\\privat.jpg";
  machine.AddFile(privat, Jpeg("PRIVAT"));
  machine.AddFile("C:\\Users\\Anna\\Pictures\\?saka\\Tempel.jpg", Jpeg("QUESTION"));
  const std::wstring names[] = {
      L"C:\\Users\\Public\\Pictures\\Urlaub\uFF3C\uFF0E\uFF0E\uFF3C\uFF0E\uFF0E\uFF3C\uFF0E\uFF0E\uFF3CAnna"
      L"\uFF3CDocuments\uFF3Cprivat.jpg",
      // A folder's name: O with macron, which the code page lacks.
      L"C:\\Users\\Anna\\Pictures\\\u014Csaka\\Tempel.jpg",
  };
  for (const std::wstring& name : names) {
    machine.AnswerFileDialogWide(name);
    ExpectRefusal(kNameNotInCodePage);
  }
  const std::vector<std::string> before = Backgrounds();
  Run([this](DialogUser& main) {
    for (int i = 0; i < 2; ++i) main.Click(IDC_CHOOSE_IMAGE);
    CheckNothingChanged(main);
  });
  EXPECT_EQ(Backgrounds(), before);
  EXPECT_TRUE(machine.FileOperations().empty());
  EXPECT_TRUE(Events("pos").empty());
  EXPECT_EQ(machine.OpensOf(privat), 0);
  EXPECT_EQ(machine.OpensOf("C:\\Users\\Anna\\Pictures\\?saka\\Tempel.jpg"), 0);
}

// A name whose every character has its place in Windows-1252 (umlauts, the
// euro sign at 0x80) is taken as it is.
TEST_P(WayOutTest, NameInTheCodePageIsTaken) {
  machine.AddFile("C:\\Users\\Anna\\Pictures\\Gr\374\337e \200.jpg", Jpeg("NEW"));
  machine.AnswerFileDialogWide(L"C:\\Users\\Anna\\Pictures\\Gr\u00FC\u00DFe \u20AC.jpg");
  machine.ExpectMessageBox(kQuestionText, kQuestionCaption, kYesNoQuestion, IDYES);
  machine.ExpectMessageBox(kInstallPrompt, kRestartCaption, kYesNoQuestion, IDNO);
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
    // Only the stock button is tested again on the way out.
    EXPECT_TRUE(main.Enabled(IDC_RESTORE_FIRST));
  });
}

INSTANTIATE_TEST_SUITE_P(BothKinds, WayOutTest, kBothKinds, KindName);

// Every spelling Windows accepts for a file of the backgrounds folder, or for
// a file named like the first-image copy, is refused: the files are compared,
// not the text. "{root}" is the program's system folder on its kind.
struct SpellingCase {
  const char* name;
  const char* path;
  const char* refusal;  // nullptr: not refused, the question is asked
  bool wow64Only;
};

const SpellingCase kSpellingCases[] = {
    {"FolderInOtherCase", "{root}\\OOBE\\Info\\BACKGROUNDS\\anderes.JPG", kInBackgroundsFolder, false},
    {"AllInLowerCase", "{lowerroot}\\oobe\\info\\backgrounds\\backgrounddefault.jpg", kInBackgroundsFolder, false},
    {"ShortNames", "{root}\\oobe\\info\\BACKGR~1\\BACKGR~1.JPG", kInBackgroundsFolder, false},
    {"ShortFolderName", "{root}\\oobe\\info\\backgr~1\\Anderes.jpg", kInBackgroundsFolder, false},
    {"TrailingDots", "{root}\\oobe\\info\\backgrounds\\backgroundDefault.jpg..", kInBackgroundsFolder, false},
    {"TrailingSpaces", "{root}\\oobe\\info\\backgrounds\\Anderes.jpg  ", kInBackgroundsFolder, false},
    {"DotParts", "{root}\\oobe\\.\\info\\backgrounds\\..\\backgrounds\\Anderes.jpg", kInBackgroundsFolder, false},
    {"ForwardSlashes", "{slashroot}/oobe/info/backgrounds/Defaultxxx.jpg", kInBackgroundsFolder, false},
    {"LongPathPrefix", "\\\\?\\{root}\\oobe\\info\\backgrounds\\Anderes.jpg", kInBackgroundsFolder, false},
    {"SysNativeInOtherCase", "c:\\windows\\sysnative\\OOBE\\INFO\\Backgrounds\\Anderes.jpg", kInBackgroundsFolder,
     true},
    {"ReservedInOtherCase", "C:\\Users\\Anna\\Pictures\\DEFAULTXXX.JPG", kReservedName, false},
    {"ReservedShortName", "C:\\Users\\Anna\\Pictures\\DEFAUL~1.JPG", kReservedName, false},
    {"ReservedTrailingDot", "C:\\Users\\Anna\\Pictures\\Defaultxxx.jpg.", kReservedName, false},
    {"ReservedTrailingSpace", "C:\\Users\\Anna\\Pictures\\Defaultxxx.jpg ", kReservedName, false},
    {"ReservedDotParts", "C:\\Users\\Anna\\.\\Pictures\\..\\Pictures\\Defaultxxx.jpg", kReservedName, false},
    {"ReservedForwardSlashes", "C:/Users/Anna/Pictures/Defaultxxx.jpg", kReservedName, false},
    {"ReservedLongPathPrefix", "\\\\?\\C:\\Users\\Anna\\Pictures\\Defaultxxx.jpg", kReservedName, false},
    // A folder that only looks like the backgrounds folder is another one.
    {"LookAlikeFolder", "C:\\Users\\Anna\\Pictures\\oobe\\info\\backgrounds\\Anderes.jpg", nullptr, false},
};

class SpellingTest : public KindAndCaseTest<SpellingCase> {};

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST_P(SpellingTest, RefusedBeforeAnythingChanges) {
  const SpellingCase& c = std::get<1>(GetParam());
  if (c.wow64Only && Is32()) GTEST_SKIP() << "SysNative exists for a 32-bit program on 64-bit Windows only";
  LayImages("X", "F");
  machine.AddFile(std::string(native::kBackgrounds) + "\\Anderes.jpg", "OTHER");
  machine.AddFile(std::string(kPictures) + "\\Defaultxxx.jpg", Jpeg("NEW"));
  machine.AddFile(std::string(kPictures) + "\\oobe\\info\\backgrounds\\Anderes.jpg", Jpeg("NEW"));
  std::string lowerRoot = Root();
  for (char& ch : lowerRoot) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  std::string slashRoot = Root();
  std::replace(slashRoot.begin(), slashRoot.end(), '\\', '/');
  const std::string path = Replace(Replace(Replace(c.path, "{root}", Root()), "{lowerroot}", lowerRoot),
                                   "{slashroot}", slashRoot);
  machine.AnswerFileDialog(path);
  if (c.refusal) machine.ExpectMessageBox(c.refusal, "Hinweis...", kExclamation, IDOK);
  if (!c.refusal) machine.ExpectMessageBox(kQuestionText, kQuestionCaption, kYesNoQuestion, IDNO);
  const std::vector<std::string> before = Backgrounds();
  Run([](DialogUser& main) {
    main.Click(IDC_CHOOSE_IMAGE);
    EXPECT_EQ(FirstImageSaved(main), 1);
    EXPECT_TRUE(main.Enabled(IDC_RESTORE_STOCK));
    EXPECT_TRUE(main.Enabled(IDC_RESTORE_FIRST));
  });
  EXPECT_EQ(Backgrounds(), before);
  EXPECT_TRUE(machine.FileOperations().empty());
  EXPECT_FALSE(Switch().has_value());
}

INSTANTIATE_TEST_SUITE_P(Spellings, SpellingTest, ::testing::Combine(kBothKinds, ::testing::ValuesIn(kSpellingCases)),
                         KindAndCaseName());

}  // namespace
}  // namespace commands
