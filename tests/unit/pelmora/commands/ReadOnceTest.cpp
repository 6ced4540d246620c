// "Bild auswählen...": the chosen file is opened and read once, and what was
// checked is what is installed, whatever happens to the file afterwards. The
// copy goes into the backgrounds folder as a new file that never replaces or
// follows what is there, and goes again through its own handle.
#include "CommandTest.h"
#include "FittingBoxes.h"

#include "storage/FileWait.h"

namespace commands {
namespace {

using commands::operator<<;  // table rows print as their names

const char* const kCopyNotArrived =
    "Das ausgew\344hlte Bild konnte nicht in den Ordner\n"
    "der Hintergrundbilder kopiert werden.          \n"
    "                                               \n"
    "Das Hintergrundbild wurde nicht ge\344ndert.      \n";

class ReadOnceTest : public CommandTest {
 protected:
  std::string Bg() const { return Root() + "\\oobe\\info\\backgrounds"; }
};

// The file is swapped for another while the confirmation is open: the bytes
// checked before are installed, and the file was opened and read only once.
TEST_P(ReadOnceTest, FileChangedDuringTheQuestionInstallsWhatWasChecked) {
  LayImages("X", "F");
  machine.AddFile(kChosen, Jpeg("NEW"));
  machine.AnswerFileDialog(std::string(kChosen));
  machine.ExpectMessageBox(kQuestionText, kQuestionCaption, kYesNoQuestion, IDYES,
                           [this] { machine.AddFile(kChosen, Jpeg("SECRET")); });
  machine.ExpectMessageBox(kInstallPrompt, kRestartCaption, kYesNoQuestion, IDNO);
  Run([](DialogUser& main) { main.Click(IDC_CHOOSE_IMAGE); });

  EXPECT_EQ(Backgrounds(), (std::vector<std::string>{"Defaultxxx.jpg=F", "backgroundDefault.jpg=NEW"}));
  EXPECT_EQ(machine.OpensOf(kChosen), 1);
  EXPECT_EQ(machine.ReadsOf(kChosen), 1);
  EXPECT_TRUE(Events("copy").empty());
}

// Too large: the fitting copy is made from the file the check held open,
// though another file stands under its name by the time the user agrees.
TEST_P(ReadOnceTest, FileChangedBeforeTheFittingCopyGivesTheCopyOfTheCheckedFile) {
  LayImages("X", "F");
  machine.AddFile(kChosen, LargePhoto());
  machine.AnswerFileDialog(std::string(kChosen));
  machine.ExpectMessageBox(kTooLargeText, "Hinweis...", kInformation, IDOK);
  machine.ExpectMessageBox(kFittingQuestion, kFittingCaption, kYesNoQuestion, IDYES,
                           [this] { machine.AddFile(kChosen, Jpeg("SECRET")); });
  machine.ExpectMessageBox(kQuestionText, kQuestionCaption, kYesNoQuestion, IDYES);
  machine.ExpectMessageBox(kInstallPrompt, kRestartCaption, kYesNoQuestion, IDNO);
  Run([](DialogUser& main) { main.Click(IDC_CHOOSE_IMAGE); });

  const auto [width, height] = ExpectFittingJpegActive();
  // From the 4000 x 3000 photo (4:3), not the 4 x 3 "SECRET" (kept as it is).
  EXPECT_GT(width, 600u);
  EXPECT_LE(width * 3 > height * 4 ? width * 3 - height * 4 : height * 4 - width * 3, 4u);
  // One open; the limit's worth first, the whole file for the copy.
  EXPECT_EQ(machine.OpensOf(kChosen), 1);
  EXPECT_EQ(machine.ReadsOf(kChosen), 2);
}

// A copy that arrives only after the wait has given up never stays: it was
// removed through its handle, and does not show later either.
TEST_P(ReadOnceTest, LateCopyIsRemovedThroughItsHandle) {
  LayImages("X", "F");
  machine.AddFile(kChosen, Jpeg("NEW"));
  machine.Delay(Op::WriteFile, std::string(native::kBackgrounds) + "\\Urlaub.jpg", 60);
  ScriptChoice(kChosen);
  machine.ExpectMessageBox(kCopyNotArrived, "Fehler...", kErrorBox, IDOK);
  Run([](DialogUser& main) { main.Click(IDC_CHOOSE_IMAGE); });

  for (int test = 0; test < 100; ++test) PathExists(Program("Urlaub.jpg").c_str());
  EXPECT_EQ(Backgrounds(), (std::vector<std::string>{"Defaultxxx.jpg=F", "backgroundDefault.jpg=X"}));
  EXPECT_EQ(FileEvents(), (std::vector<std::string>{"write " + Bg() + "\\Urlaub.jpg",
                                                    "delete-handle " + Bg() + "\\Urlaub.jpg"}));
}

// A copy that cannot be made active goes through its handle, not by a
// deletion of its path.
TEST_P(ReadOnceTest, CopyThatMustGoIsRemovedThroughItsHandleNotByAPath) {
  LayImages(std::nullopt, "F");
  machine.AddFile(kChosen, Jpeg("NEW"));
  machine.Fail(Op::Rename, std::string(native::kBackgrounds) + "\\Urlaub.jpg");
  ScriptChoice(kChosen);
  machine.ExpectMessageBox(
      "Das kopierte Bild konnte nicht zum Hintergrundbild \n"
      "gemacht werden.                                    \n"
      "                                                   \n"
      "Das Hintergrundbild wurde nicht ge\344ndert. Ein zuvor\n"
      "gesichertes erstes Hintergrundbild bleibt erhalten.\n",
      "Fehler...", kErrorBox, IDOK);
  Run([](DialogUser& main) { main.Click(IDC_CHOOSE_IMAGE); });

  EXPECT_EQ(Backgrounds(), std::vector<std::string>{"Defaultxxx.jpg=F"});
  EXPECT_EQ(Events("delete-handle"), std::vector<std::string>{"delete-handle " + Bg() + "\\Urlaub.jpg"});
  EXPECT_TRUE(Events("delete").empty()) << "no deletion by a path looked up again";
}

// The chosen name is taken, and so is the first transient name (by a file
// and, in the next case, a folder someone left or planted there): neither is
// opened, overwritten or removed; the copy takes the next free name.
TEST_P(ReadOnceTest, TransientNameIsCheckedFreeByTheCreateItself) {
  LayImages("X", "F");
  const std::string chosen = std::string(kPictures) + "\\dummy.jpg";
  machine.AddFile(chosen, Jpeg("NEW"));
  machine.AddFile(std::string(native::kBackgrounds) + "\\dummy.jpg", "MAKER");
  machine.AddFile(std::string(native::kBackgrounds) + "\\Pelmora-Kopie-1.tmp", "PLANTED");
  machine.AddFolder(std::string(native::kBackgrounds) + "\\Pelmora-Kopie-2.tmp");
  ScriptInstall(chosen);
  Run([](DialogUser& main) { main.Click(IDC_CHOOSE_IMAGE); });

  EXPECT_EQ(Backgrounds(),
            (std::vector<std::string>{"Defaultxxx.jpg=F", "Pelmora-Kopie-1.tmp=PLANTED", "Pelmora-Kopie-2.tmp=",
                                      "backgroundDefault.jpg=NEW", "dummy.jpg=MAKER"}));
  EXPECT_TRUE(machine.IsFolder(std::string(native::kBackgrounds) + "\\Pelmora-Kopie-2.tmp"));
  const std::string bg = Bg();
  EXPECT_EQ(FileEvents(), (std::vector<std::string>{"name-taken " + bg + "\\dummy.jpg",
                                                    "name-taken " + bg + "\\Pelmora-Kopie-1.tmp",
                                                    "name-taken " + bg + "\\Pelmora-Kopie-2.tmp",
                                                    "write " + bg + "\\Pelmora-Kopie-3.tmp",
                                                    "rename " + bg + "\\backgroundDefault.jpg -> " + bg + "\\Pelmora-Vorher-1.tmp",
                                                    "rename " + bg + "\\Pelmora-Kopie-3.tmp -> " + bg +
                                                        "\\backgroundDefault.jpg",
                                                    "delete " + bg + "\\Pelmora-Vorher-1.tmp"}));
}

// The restore-stock placeholder: read once from the data folder and written
// the same way, past a planted transient name.
TEST_P(ReadOnceTest, PlaceholderIsReadOnceAndWrittenUnderAFreeName) {
  LayImages("X", std::nullopt);
  machine.AddFile(std::string(native::kBackgrounds) + "\\dummy.jpg", "MAKER");
  machine.AddFile(std::string(native::kBackgrounds) + "\\Pelmora-Kopie-1.tmp", "PLANTED");
  ScriptPromptOf(IDC_RESTORE_STOCK);
  Run([](DialogUser& main) { main.Click(IDC_RESTORE_STOCK); });

  EXPECT_EQ(Backgrounds(), (std::vector<std::string>{"Defaultxxx.jpg=X", "Pelmora-Kopie-1.tmp=PLANTED",
                                                     "backgroundDefault.jpg=placeholder", "dummy.jpg=MAKER"}));
  EXPECT_EQ(machine.OpensOf(kPlaceholder), 1);
  EXPECT_EQ(machine.ReadsOf(kPlaceholder), 1);
  EXPECT_EQ(Events("write"), std::vector<std::string>{"write " + Bg() + "\\Pelmora-Kopie-2.tmp"});
}

// A chosen file named like the active image but for its case, from another
// folder: the active image is never overwritten by the copy; the four file
// sequences hold as for any other name.
struct CaseOnlyCase {
  const char* name;
  bool active;
  bool firstCopy;
  std::vector<std::string> filesAfter;
  std::vector<std::string> events;  // "{bg}" stands for the program's backgrounds folder
};

const CaseOnlyCase kCaseOnlyCases[] = {
    {"A_ActiveAndFirstCopy", true, true, {"Defaultxxx.jpg=F", "backgroundDefault.jpg=NEW"},
     {"name-taken {bg}\\BACKGROUNDDEFAULT.JPG", "write {bg}\\Pelmora-Kopie-1.tmp",
      "rename {bg}\\backgroundDefault.jpg -> {bg}\\Pelmora-Vorher-1.tmp",
      "rename {bg}\\Pelmora-Kopie-1.tmp -> {bg}\\backgroundDefault.jpg", "delete {bg}\\Pelmora-Vorher-1.tmp"}},
    {"B_FirstCopyOnly", false, true, {"BACKGROUNDDEFAULT.JPG=NEW", "Defaultxxx.jpg=F"},
     {"write {bg}\\BACKGROUNDDEFAULT.JPG"}},
    {"C_ActiveOnly", true, false, {"Defaultxxx.jpg=X", "backgroundDefault.jpg=NEW"},
     {"name-taken {bg}\\BACKGROUNDDEFAULT.JPG", "write {bg}\\Pelmora-Kopie-1.tmp",
      "rename {bg}\\backgroundDefault.jpg -> {bg}\\Defaultxxx.jpg",
      "rename {bg}\\Pelmora-Kopie-1.tmp -> {bg}\\backgroundDefault.jpg"}},
    {"D_Neither", false, false, {"BACKGROUNDDEFAULT.JPG=NEW"}, {"write {bg}\\BACKGROUNDDEFAULT.JPG"}},
};

using CaseOnlyTest = KindAndCaseTest<CaseOnlyCase>;

TEST_P(CaseOnlyTest, ActiveImageNeverOverwritten) {
  const CaseOnlyCase& c = std::get<1>(GetParam());
  LayRow(c.active, c.firstCopy);
  const std::string chosen = std::string(kPictures) + "\\BACKGROUNDDEFAULT.JPG";
  machine.AddFile(chosen, Jpeg("NEW"));
  ScriptInstall(chosen);
  Run([](DialogUser& main) { main.Click(IDC_CHOOSE_IMAGE); });

  EXPECT_EQ(Backgrounds(), c.filesAfter);
  EXPECT_EQ(machine.Read(chosen), Jpeg("NEW"));
  EXPECT_EQ(Switch(), 1u);
  std::vector<std::string> expected;
  for (std::string event : c.events) {
    for (size_t at = event.find("{bg}"); at != std::string::npos; at = event.find("{bg}")) {
      event.replace(at, 4, Root() + "\\oobe\\info\\backgrounds");
    }
    expected.push_back(event);
  }
  EXPECT_EQ(FileEvents(), expected);
}

// A folder is the backgrounds folder only when volume and index both match:
// the same index on another volume is another folder.
TEST_P(ReadOnceTest, FolderIdentityIncludesTheVolume) {
  LayImages("X", "F");
  machine.SetFileIndex(native::kBackgrounds, 4711);
  machine.AddFolder("D:");
  machine.AddFolder("D:\\Bilder");
  machine.SetFileIndex("D:\\Bilder", 4711);
  machine.AddFile("D:\\Bilder\\Urlaub.jpg", Jpeg("NEW"));
  ScriptInstall("D:\\Bilder\\Urlaub.jpg");
  // The same index on C: is the backgrounds folder (a second name for it).
  machine.AddFolder("C:\\Bilder");
  machine.SetFileIndex("C:\\Bilder", 4711);
  machine.AddFile("C:\\Bilder\\Berge.jpg", Jpeg("TWO"));
  machine.AnswerFileDialog(std::string("C:\\Bilder\\Berge.jpg"));
  machine.ExpectMessageBox(kInBackgroundsFolder, "Hinweis...", kExclamation, IDOK);
  Run([](DialogUser& main) {
    main.Click(IDC_CHOOSE_IMAGE);
    main.Click(IDC_CHOOSE_IMAGE);
  });

  EXPECT_EQ(Backgrounds(), (std::vector<std::string>{"Defaultxxx.jpg=F", "backgroundDefault.jpg=NEW"}));
}

INSTANTIATE_TEST_SUITE_P(BothKinds, ReadOnceTest, kBothKinds, KindName);
INSTANTIATE_TEST_SUITE_P(Cases, CaseOnlyTest, ::testing::Combine(kBothKinds, ::testing::ValuesIn(kCaseOnlyCases)),
                         KindAndCaseName());

}  // namespace
}  // namespace commands
