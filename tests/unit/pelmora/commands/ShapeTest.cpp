// The shape files beside the active image (background<W>x<H>.jpg), on both
// kinds of Windows: an install writes all twelve or none, a maker's are kept
// byte for byte under Erstes-<name> and come back with restore-first, and a
// later install replaces only Pelmora's own.
#include "../cli/CommandLineTest.h"

#include "image/ShapeImages.h"

#include <fw/Imaging.h>

#include <map>

namespace shapes {
namespace {

using commands::Jpeg;
using commands::kChosen;
using commands::kPictures;
using commands::kInstallPrompt;
using commands::kQuestionCaption;
using commands::kQuestionText;
using commands::kRestartCaption;
using commands::kYesNoQuestion;
using commands::operator<<;  // table rows print as their names

const std::string kBg = native::kBackgrounds;

// The twelve names the logon screen looks for.
const std::vector<std::string> kNames{
    "background768x1280.jpg",  "background900x1440.jpg",  "background960x1280.jpg", "background1024x1280.jpg",
    "background1280x1024.jpg", "background1024x768.jpg",  "background1280x960.jpg", "background1600x1200.jpg",
    "background1440x900.jpg",  "background1920x1200.jpg", "background1280x768.jpg", "background1360x768.jpg"};

// A 4:3 photo of 1600 x 1200 within the limit, and a portrait one.
std::string Photo() { return Jpeg("NEW", 0, 1600, 1200); }
std::string Portrait() { return Jpeg("TALL", 0, 900, 1600); }

const std::string kMaker768 = Jpeg("MAKER-768", 5000, 1024, 768);
const std::string kMaker1200 = Jpeg("MAKER-1200", 7000, 1920, 1200);

// A failed set with no other file at a shape name: every other shape stretches the image.
constexpr const char* kStretchedNote =
    "Die Bilder f\374r die einzelnen Seitenverh\344ltnisse des\n"
    "Bildschirms (background<B>x<H>.jpg) konnten nicht  \n"
    "geschrieben werden.                                \n"
    "                                                   \n"
    "Weicht das Seitenverh\344ltnis des Bildschirms von dem\n"
    "des Bildes ab, zeigt der Anmeldebildschirm das     \n"
    "Hintergrundbild gestreckt.                         \n";
constexpr const char* kStretchedDetail =
    "Weicht das Seitenverh\344ltnis des Bildschirms von dem des Bildes ab, zeigt der Anmeldebildschirm das "
    "Hintergrundbild gestreckt";
// A failed set with the makers' two back at their names: their screens show the makers' images.
constexpr const char* kMakersStandNote =
    "Die Bilder f\374r die einzelnen Seitenverh\344ltnisse des\n"
    "Bildschirms (background<B>x<H>.jpg) konnten nicht  \n"
    "geschrieben werden.                                \n"
    "                                                   \n"
    "Passt eine dieser Dateien zum Seitenverh\344ltnis des \n"
    "Bildschirms, zeigt der Anmeldebildschirm weiterhin \n"
    "diese Datei:                                       \n"
    "background1024x768.jpg                             \n"
    "background1920x1200.jpg                            \n"
    "Bei jedem anderen Seitenverh\344ltnis zeigt der       \n"
    "Anmeldebildschirm das Hintergrundbild gestreckt.   \n";
constexpr const char* kMakersStandDetail =
    "Passt background1024x768.jpg oder background1920x1200.jpg zum Seitenverh\344ltnis des Bildschirms, zeigt der "
    "Anmeldebildschirm weiterhin diese Datei; bei jedem anderen Seitenverh\344ltnis zeigt er das Hintergrundbild "
    "gestreckt";
// A file left in place by a set that was written.
constexpr const char* kLeftInPlaceNote =
    "Passt die Datei                                   \n"
    "background1024x768.jpg                            \n"
    "zum Seitenverh\344ltnis des Bildschirms, zeigt der   \n"
    "Anmeldebildschirm weiterhin diese Datei.          \n"
    "Sie stammt nicht von Pelmora und bleibt an ihrem  \n"
    "Platz, weil eine fr\374here Datei dieses Namens schon\n"
    "gesichert ist.                                    \n";

class ShapeFixture : public cli::CommandLineFixture {
 protected:
  void SetUp() override {
    CommandLineFixture::SetUp();
    LayImages("X", std::nullopt);
    machine.AddFile(kBg + "\\background1024x768.jpg", kMaker768);
    machine.AddFile(kBg + "\\background1920x1200.jpg", kMaker1200);
  }

  std::string At(const std::string& name) const { return machine.Read(kBg + "\\" + name); }
  bool Has(const std::string& name) const { return machine.Exists(kBg + "\\" + name); }

  int Install(const std::string& content, const std::vector<std::string>& more = {}) {
    machine.Remove(kChosen);
    machine.AddFile(kChosen, content);
    std::vector<std::string> arguments{"/install", kChosen, "/quiet"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    machine.SetCommandLine(arguments);
    return sim::RunProgram();
  }
  int Run(const std::string& command) { return RunWith({command, "/quiet"}); }
  // The dialog installs this file; the note comes before the restart prompt.
  void InstallInDialogWithNote(const std::string& path, const char* note) {
    machine.AnswerFileDialog(path);
    machine.ExpectMessageBox(kQuestionText, kQuestionCaption, kYesNoQuestion, IDYES);
    machine.ExpectMessageBox(note, "Hinweis...", 0x40, IDOK);
    machine.ExpectMessageBox(kInstallPrompt, kRestartCaption, kYesNoQuestion, IDNO);
    CommandFixture::Run([](sim::DialogUser& main) { main.Click(IDC_CHOOSE_IMAGE); });
  }

  // What the shape images of this content are, name by name.
  static std::map<std::string, std::string> ShapeImagesOf(const std::string& content) {
    std::unique_ptr<fw::CImage> image = fw::CImage::Decode(content);
    std::vector<ShapeImage> images;
    EXPECT_EQ(MakeShapeImages(*image, content, images), ShapeImagesResult::Made);
    std::map<std::string, std::string> byName;
    for (const ShapeImage& shape : images) byName[shape.fileName.Str()] = shape.bytes;
    return byName;
  }

  // Each of the twelve names holds what MakeShapeImages gave for this
  // content, a JPEG within the limit.
  void ExpectOwnSetOf(const std::string& content, const std::vector<std::string>& except = {}) {
    const std::map<std::string, std::string> made = ShapeImagesOf(content);
    ASSERT_EQ(made.size(), 12u);
    for (const std::string& name : kNames) {
      if (std::find(except.begin(), except.end(), name) != except.end()) continue;
      ASSERT_TRUE(Has(name)) << name;
      EXPECT_EQ(At(name), made.at(name)) << name;
      EXPECT_LE(At(name).size(), 249856u) << name;
      EXPECT_EQ(At(name).compare(0, 3, "\xFF\xD8\xFF"), 0) << name;
    }
  }

  // The folder's names, shape files included, without contents.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const std::string& entry : Backgrounds(true)) names.push_back(entry.substr(0, entry.find('=')));
    return names;
  }
  // The folder as the first install leaves it: the first image kept, the
  // makers' two kept, the twelve own files and the new image.
  static std::vector<std::string> AfterFirstInstall() {
    std::vector<std::string> names{"Defaultxxx.jpg", "Erstes-background1024x768.jpg",
                                   "Erstes-background1920x1200.jpg", "backgroundDefault.jpg"};
    names.insert(names.end(), kNames.begin(), kNames.end());
    std::sort(names.begin(), names.end());
    return names;
  }
  static std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
  }
};

class ShapeTest : public ShapeFixture, public ::testing::WithParamInterface<sim::Platform> {
 protected:
  sim::Platform Kind() const override { return GetParam(); }
};

TEST_P(ShapeTest, FirstInstallKeepsTheMakersFilesThenWritesTheTwelve) {
  EXPECT_EQ(Install(Photo()), 0);
  EXPECT_EQ(At("Erstes-background1024x768.jpg"), kMaker768);
  EXPECT_EQ(At("Erstes-background1920x1200.jpg"), kMaker1200);
  ExpectOwnSetOf(Photo());
  // The photo has the 4:3 names' shape and lies within the limit: its own bytes.
  EXPECT_EQ(At("background1600x1200.jpg"), Photo());
  EXPECT_EQ(Names(), AfterFirstInstall());
  EXPECT_EQ(RecordLines().back(), "/install C:\\Users\\Anna\\Pictures\\Urlaub.jpg /quiet\tC:\\Users\\Anna\\Pictures\\Urlaub.jpg\t0\tErledigt\t12 Formbilder geschrieben");

  // Both kept before the first own file is written; each own file is made
  // new under a transient name and renamed to its name.
  // The command line renames by kernel32 calls ("move").
  std::vector<std::string> events;
  for (const std::string& event : machine.Events()) {
    if (event.rfind("write ", 0) == 0 || event.rfind("move ", 0) == 0) events.push_back(event);
  }
  const std::string bg = Root() + "\\oobe\\info\\backgrounds\\";
  const auto firstWrite = std::find(events.begin(), events.end(), "write " + bg + "Pelmora-background768x1280.jpg.tmp");
  ASSERT_NE(firstWrite, events.end());
  for (const char* name : {"background1024x768.jpg", "background1920x1200.jpg"}) {
    const auto kept = std::find(events.begin(), events.end(),
                                "move " + bg + name + " -> " + bg + "Erstes-" + name);
    EXPECT_LT(kept, firstWrite) << name;
  }
  for (const std::string& name : kNames) {
    const auto write = std::find(events.begin(), events.end(), "write " + bg + "Pelmora-" + name + ".tmp");
    ASSERT_NE(write, events.end()) << name;
    EXPECT_EQ(*(write + 1), "move " + bg + "Pelmora-" + name + ".tmp -> " + bg + name);
  }
}

TEST_P(ShapeTest, SecondInstallReplacesOnlyItsOwn) {
  ASSERT_EQ(Install(Photo()), 0);
  // Someone changes one own file and puts one back where a kept one exists.
  machine.Remove(kBg + "\\background1360x768.jpg");
  machine.AddFile(kBg + "\\background1360x768.jpg", "EDITED");
  machine.Remove(kBg + "\\background1024x768.jpg");
  machine.AddFile(kBg + "\\background1024x768.jpg", "OTHER");

  EXPECT_EQ(Install(Portrait()), 0);
  // The changed file is someone else's now: kept like a maker's.
  EXPECT_EQ(At("Erstes-background1360x768.jpg"), "EDITED");
  // A kept copy of that name exists: neither file is lost, no own file there.
  EXPECT_EQ(At("Erstes-background1024x768.jpg"), kMaker768);
  EXPECT_EQ(At("background1024x768.jpg"), "OTHER");
  EXPECT_EQ(At("Erstes-background1920x1200.jpg"), kMaker1200);
  ExpectOwnSetOf(Portrait(), {"background1024x768.jpg"});
  std::vector<std::string> expected = AfterFirstInstall();
  expected.push_back("Erstes-background1360x768.jpg");
  EXPECT_EQ(Names(), Sorted(expected));
  EXPECT_EQ(RecordLines().back(), "/install C:\\Users\\Anna\\Pictures\\Urlaub.jpg /quiet\tC:\\Users\\Anna\\Pictures\\Urlaub.jpg\t0\tErledigt\t"
                                  "11 Formbilder geschrieben; fremde Formbilder an ihrem Platz gelassen: 1. "
                                  "Passt background1024x768.jpg zum Seitenverh\344ltnis des Bildschirms, zeigt der "
                                  "Anmeldebildschirm weiterhin diese Datei");

  // A third install knows its eleven again: nothing more is kept.
  const size_t before = machine.Events().size();
  EXPECT_EQ(Install(Photo()), 0);
  EXPECT_EQ(Names(), Sorted(expected));
  ExpectOwnSetOf(Photo(), {"background1024x768.jpg"});
  const std::vector<std::string>& events = machine.Events();
  for (size_t i = before; i < events.size(); ++i) EXPECT_EQ(events[i].find("Erstes-"), std::string::npos) << events[i];
}

TEST_P(ShapeTest, RestoreFirstPutsTheMakersFilesBackAndRemovesItsOwn) {
  ASSERT_EQ(Install(Photo()), 0);
  ASSERT_EQ(Install(Portrait()), 0);
  EXPECT_EQ(Run("/restore-first"), 0);
  EXPECT_EQ(At("background1024x768.jpg"), kMaker768);
  EXPECT_EQ(At("background1920x1200.jpg"), kMaker1200);
  EXPECT_EQ(At("backgroundDefault.jpg"), "X");
  EXPECT_EQ(Names(), Sorted({"background1024x768.jpg", "background1920x1200.jpg", "backgroundDefault.jpg"}));
}

TEST_P(ShapeTest, RestoreStockRemovesItsOwnAndLeavesTheKeptOnes) {
  ASSERT_EQ(Install(Photo()), 0);
  EXPECT_EQ(Run("/restore-stock"), 0);
  EXPECT_EQ(At("Erstes-background1024x768.jpg"), kMaker768);
  EXPECT_EQ(At("Erstes-background1920x1200.jpg"), kMaker1200);
  EXPECT_EQ(Names(), Sorted({"Defaultxxx.jpg", "Erstes-background1024x768.jpg", "Erstes-background1920x1200.jpg",
                             "backgroundDefault.jpg"}));
  // And restore-first after it still brings them back.
  EXPECT_EQ(Run("/restore-first"), 0);
  EXPECT_EQ(At("background1024x768.jpg"), kMaker768);
  EXPECT_EQ(At("background1920x1200.jpg"), kMaker1200);
}

// Two files at shape names that are not Pelmora's own: one left in place by
// an install (someone put it there, a kept one of that name exists), and one
// of its own changed since. Neither restore removes them.
class ShapeNotOwnTest : public ShapeTest {
 protected:
  void LayFilesNotItsOwn() {
    ASSERT_EQ(Install(Photo()), 0);
    machine.Remove(kBg + "\\background1024x768.jpg");
    machine.AddFile(kBg + "\\background1024x768.jpg", "OTHER");
    ASSERT_EQ(Install(Portrait()), 0);
    ASSERT_EQ(At("background1024x768.jpg"), "OTHER");
    machine.Remove(kBg + "\\background1600x1200.jpg");
    machine.AddFile(kBg + "\\background1600x1200.jpg", "CHANGED");
  }
  void ExpectFilesNotItsOwnStay() {
    EXPECT_EQ(At("background1024x768.jpg"), "OTHER");
    EXPECT_EQ(At("background1600x1200.jpg"), "CHANGED");
    EXPECT_FALSE(Has("background1360x768.jpg"));  // one of its own, gone
  }
};

TEST_P(ShapeNotOwnTest, RestoreStockLeavesThem) {
  LayFilesNotItsOwn();
  EXPECT_EQ(Run("/restore-stock"), 0);
  ExpectFilesNotItsOwnStay();
  EXPECT_EQ(At("Erstes-background1024x768.jpg"), kMaker768);
}

TEST_P(ShapeNotOwnTest, RestoreFirstLeavesThem) {
  LayFilesNotItsOwn();
  EXPECT_EQ(Run("/restore-first"), 0);
  ExpectFilesNotItsOwnStay();
  // The maker's kept file cannot go back to a name that is taken: it stays kept.
  EXPECT_EQ(At("Erstes-background1024x768.jpg"), kMaker768);
  EXPECT_EQ(At("background1920x1200.jpg"), kMaker1200);
}

INSTANTIATE_TEST_SUITE_P(BothKinds, ShapeNotOwnTest, commands::kBothKinds, commands::KindName);

TEST_P(ShapeTest, NoShapesWritesNoneAndTouchesNone) {
  EXPECT_EQ(Install(Photo(), {"/noshapes"}), 0);
  EXPECT_EQ(At("background1024x768.jpg"), kMaker768);
  EXPECT_EQ(At("background1920x1200.jpg"), kMaker1200);
  EXPECT_EQ(Names(), Sorted({"Defaultxxx.jpg", "background1024x768.jpg", "background1920x1200.jpg",
                             "backgroundDefault.jpg"}));
  // The makers' files stand at their names: their screens show them.
  EXPECT_EQ(RecordLines().back(),
            "/install C:\\Users\\Anna\\Pictures\\Urlaub.jpg /quiet /noshapes\tC:\\Users\\Anna\\Pictures\\Urlaub.jpg\t0\tErledigt\t"
            "Keine Formbilder geschrieben (/noshapes). Passt background1024x768.jpg oder background1920x1200.jpg zum "
            "Seitenverh\344ltnis des Bildschirms, zeigt der Anmeldebildschirm weiterhin diese Datei; bei jedem anderen "
            "Seitenverh\344ltnis zeigt er das Hintergrundbild gestreckt");
  EXPECT_EQ(RunWith({"/restore-first", "/noshapes", "/quiet"}), 1);
}

// A step of the shape files fails: the run's own files go again, the
// makers' are back, the new image stays, and the result says so.
struct FaultCase {
  const char* name;
  sim::Op op;
  const char* path;  // in the backgrounds folder
};

const FaultCase kFaultCases[] = {
    {"FirstWriteFails", sim::Op::WriteFile, "Pelmora-background768x1280.jpg.tmp"},
    {"WriteInTheMiddleFails", sim::Op::WriteFile, "Pelmora-background1280x960.jpg.tmp"},
    {"LastWriteFails", sim::Op::WriteFile, "Pelmora-background1360x768.jpg.tmp"},
    {"RenameInTheMiddleFails", sim::Op::Rename, "Pelmora-background1440x900.jpg.tmp"},
    {"KeepingTheSecondFails", sim::Op::Rename, "background1920x1200.jpg"},
};

class ShapeFaultFixture : public ShapeFixture {
 protected:
  virtual const FaultCase& Case() const = 0;
  void Fail() { machine.Fail(Case().op, kBg + "\\" + Case().path); }
  // As before the run: the makers' files at their names, nothing of the run's.
  void ExpectNoShapeFileOfTheRun() const {
    EXPECT_EQ(At("background1024x768.jpg"), kMaker768);
    EXPECT_EQ(At("background1920x1200.jpg"), kMaker1200);
    EXPECT_EQ(At("backgroundDefault.jpg"), Photo());
    EXPECT_EQ(Names(), Sorted({"Defaultxxx.jpg", "background1024x768.jpg", "background1920x1200.jpg",
                               "backgroundDefault.jpg"}));
  }
};

class ShapeFaultTest : public ShapeFaultFixture,
                       public ::testing::WithParamInterface<std::tuple<sim::Platform, FaultCase>> {
 protected:
  sim::Platform Kind() const override { return std::get<0>(GetParam()); }
  const FaultCase& Case() const override { return std::get<1>(GetParam()); }
};

TEST_P(ShapeFaultTest, CommandLineUndoesTheRunAndSaysSo) {
  Fail();
  EXPECT_EQ(Install(Photo()), 0);
  ExpectNoShapeFileOfTheRun();
  EXPECT_EQ(Switch(), DWORD{1});
  EXPECT_EQ(RecordLines().back(), std::string("/install C:\\Users\\Anna\\Pictures\\Urlaub.jpg /quiet\tC:\\Users\\Anna\\Pictures\\Urlaub.jpg\t0\tErledigt\t"
                                              "Keine Formbilder geschrieben. ") + kMakersStandDetail);
  // The next run, with the fault mended, leaves the image and makes its
  // shape set as a first run would.
  machine.ClearFaults();
  EXPECT_EQ(Install(Photo()), 0);
  EXPECT_EQ(RecordLines().back().substr(RecordLines().back().rfind('\t') + 1),
            "Das Bild ist schon das aktive Hintergrundbild. 12 Formbilder geschrieben");
  EXPECT_EQ(At("Erstes-background1024x768.jpg"), kMaker768);
  EXPECT_EQ(At("Erstes-background1920x1200.jpg"), kMaker1200);
  ExpectOwnSetOf(Photo());
}

// Where the dialog's shape work ends: inside the sweep, after it while the
// dialog waits for it, or only once the dialog joins it.
struct WorkEnd {
  const char* name;
  int workAfterSleeps;  // sim::Machine::RunWorkAfterSleeps; the sweep sleeps 160 times
};

const WorkEnd kWorkEnds[] = {
    {"InsideTheSweep", 40},
    {"AfterTheSweep", 170},
    {"AtTheJoin", -1},
};

class ShapeFaultDialogTest
    : public ShapeFaultFixture,
      public ::testing::WithParamInterface<std::tuple<sim::Platform, FaultCase, WorkEnd>> {
 protected:
  sim::Platform Kind() const override { return std::get<0>(GetParam()); }
  const FaultCase& Case() const override { return std::get<1>(GetParam()); }
  const WorkEnd& End() const { return std::get<2>(GetParam()); }
};

// However long the work takes, its failure is undone and told after the
// switch, before the restart prompt.
TEST_P(ShapeFaultDialogTest, DialogTellsItBeforeTheRestartPrompt) {
  Fail();
  machine.RunWorkAfterSleeps(End().workAfterSleeps);
  machine.AddFile(kChosen, Photo());
  InstallInDialogWithNote(kChosen, kMakersStandNote);
  ExpectNoShapeFileOfTheRun();
  EXPECT_EQ(Switch(), DWORD{1});
}

INSTANTIATE_TEST_SUITE_P(Faults, ShapeFaultDialogTest,
                         ::testing::Combine(commands::kBothKinds, ::testing::ValuesIn(kFaultCases),
                                            ::testing::ValuesIn(kWorkEnds)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param) == sim::Platform::Windows32 ? "Windows32_"
                                                                                                  : "Windows64_") +
                                  std::get<1>(info.param).name + "_" + std::get<2>(info.param).name;
                         });

// A failed set where no other file stands at a shape name: what the old
// note said is true there, on the dialog and on the command line.
TEST_P(ShapeTest, FailedSetWithNoOtherFileStretches) {
  machine.Remove(kBg + "\\background1024x768.jpg");
  machine.Remove(kBg + "\\background1920x1200.jpg");
  machine.Fail(sim::Op::WriteFile, kBg + "\\Pelmora-background1280x960.jpg.tmp");
  machine.AddFile(kChosen, Photo());
  InstallInDialogWithNote(kChosen, kStretchedNote);

  machine.Remove(native::kActiveImage);
  EXPECT_EQ(Install(Photo()), 0);
  EXPECT_EQ(RecordLines().back().substr(RecordLines().back().rfind('\t') + 1),
            std::string("Keine Formbilder geschrieben. ") + kStretchedDetail);
  EXPECT_EQ(Names(), Sorted({"Defaultxxx.jpg", "backgroundDefault.jpg"}));
}

// A failed set with a maker's file back at every name: no screen stretches
// the image, so neither the note nor the record says it would.
TEST_P(ShapeTest, FailedSetWithAFileAtEveryNameStretchesNothing) {
  for (const std::string& name : kNames) {
    if (Has(name)) machine.Remove(kBg + "\\" + name);
    machine.AddFile(kBg + "\\" + name, "MAKER " + name);
  }
  machine.Fail(sim::Op::WriteFile, kBg + "\\Pelmora-background1280x960.jpg.tmp");
  machine.AddFile(kChosen, Photo());
  std::string note =
      "Die Bilder f\374r die einzelnen Seitenverh\344ltnisse des\n"
      "Bildschirms (background<B>x<H>.jpg) konnten nicht  \n"
      "geschrieben werden.                                \n"
      "                                                   \n"
      "Passt eine dieser Dateien zum Seitenverh\344ltnis des \n"
      "Bildschirms, zeigt der Anmeldebildschirm weiterhin \n"
      "diese Datei:                                       \n";
  for (const std::string& name : kNames) note += name + std::string(51 - name.size(), ' ') + "\n";
  InstallInDialogWithNote(kChosen, note.c_str());
  for (const std::string& name : kNames) EXPECT_EQ(At(name), "MAKER " + name);

  machine.Remove(native::kActiveImage);
  EXPECT_EQ(Install(Photo()), 0);
  EXPECT_EQ(RecordLines().back().substr(RecordLines().back().rfind('\t') + 1),
            "Keine Formbilder geschrieben. Passt background768x1280.jpg, background900x1440.jpg, "
            "background960x1280.jpg, background1024x1280.jpg, background1280x1024.jpg, background1024x768.jpg, "
            "background1280x960.jpg, background1600x1200.jpg, background1440x900.jpg, background1920x1200.jpg, "
            "background1280x768.jpg oder background1360x768.jpg zum Seitenverh\344ltnis des Bildschirms, zeigt der "
            "Anmeldebildschirm weiterhin diese Datei");
}

// A set written in full but for a file left in place: the dialog says
// which, and what its screens show; so do the command line's box and record.
TEST_P(ShapeTest, FileLeftInPlaceIsTold) {
  ASSERT_EQ(Install(Photo()), 0);
  machine.Remove(kBg + "\\background1024x768.jpg");
  machine.AddFile(kBg + "\\background1024x768.jpg", "OTHER");
  machine.SetCommandLine({});
  machine.AddFile(kPictures + std::string("\\Hoch.jpg"), Portrait());
  InstallInDialogWithNote(kPictures + std::string("\\Hoch.jpg"), kLeftInPlaceNote);
  EXPECT_EQ(At("background1024x768.jpg"), "OTHER");
  ExpectOwnSetOf(Portrait(), {"background1024x768.jpg"});

  // The command line's box, for the same file left in place.
  machine.ExpectMessageBox(
      "Erledigt.                                           \n"
      "Das Bild erscheint nach dem n\344chsten Neustart. Passt\n"
      "background1024x768.jpg zum Seitenverh\344ltnis des     \n"
      "Bildschirms, zeigt der Anmeldebildschirm weiterhin  \n"
      "diese Datei.                                        \n"
      "                                                    \n"
      "R\374ckgabewert 0                                      \n",
      cli::kResultCaption, cli::kInformation, IDOK);
  machine.SetCommandLine({"/install", kChosen});
  EXPECT_EQ(sim::RunProgram(), 0);
  EXPECT_EQ(At("background1024x768.jpg"), "OTHER");
}

// Without a data folder no record of its own can be kept, so no shape file
// is tried: the install goes as it did before there were shape files, with
// no note, and touches no file at a shape name.
TEST_P(ShapeTest, WithoutADataFolderNoNoteAndNoShapeFileTouched) {
  if (!Is32()) GTEST_SKIP() << "64-bit Windows needs the data folder's switch program";
  machine.Remove(native::kDataFolder);
  machine.AddFile(kChosen, Photo());
  ScriptInstall(kChosen);
  CommandFixture::Run([](sim::DialogUser& main) { main.Click(IDC_CHOOSE_IMAGE); });
  EXPECT_EQ(Names(), Sorted({"Defaultxxx.jpg", "background1024x768.jpg", "background1920x1200.jpg",
                             "backgroundDefault.jpg"}));
  EXPECT_EQ(At("background1024x768.jpg"), kMaker768);
  EXPECT_EQ(Switch(), DWORD{1});
}

INSTANTIATE_TEST_SUITE_P(Faults, ShapeFaultTest,
                         ::testing::Combine(commands::kBothKinds, ::testing::ValuesIn(kFaultCases)),
                         commands::KindAndCaseName());

// A PNG of 2000 x 1000 named .jpg: with /fit a JPEG copy goes in, and the
// shape files are made from the chosen file's decode, not from the copy.
std::string WidePng() {
  return std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\x07\xD0\0\0\x03\xE8\x08\x02\0\0\0\0\0\0\0", 33);
}

TEST_P(ShapeTest, AfterAFittingCopyTheShapesComeFromTheChosenFile) {
  EXPECT_EQ(Install(WidePng(), {"/fit"}), 0);
  // The content check's decode serves the copy and the shape files.
  EXPECT_EQ(machine.Decodes(), 1);
  ExpectOwnSetOf(WidePng());
  // Made from the copy, the wide shapes would be smaller.
  const std::string copy = At("backgroundDefault.jpg");
  EXPECT_NE(At("background1920x1200.jpg"), ShapeImagesOf(copy).at("background1920x1200.jpg"));
  EXPECT_EQ(At("Erstes-background1024x768.jpg"), kMaker768);
}

// A photo too large for the limit, taken on its side (EXIF orientation 6):
// the fitting copy keeps no chosen bytes, yet its shape files stand upright.
TEST_P(ShapeTest, AfterAFittingCopyTheShapesStandUpright) {
  std::string onItsSide = commands::LargePhoto();
  const std::string exif("\xFF\xE1\x00\x22" "Exif\0\0" "MM\0\x2A\0\0\0\x08" "\0\x01"
                         "\x01\x12\0\x03\0\0\0\x01\0\x06\0\0" "\0\0\0\0", 36);
  onItsSide.insert(2, exif);
  EXPECT_EQ(Install(onItsSide, {"/fit"}), 0);
  // The shape files' encodes are of regions; the copy's is of the whole image.
  std::vector<sim::ImageEncode> regions;
  for (const sim::ImageEncode& encode : machine.ImageEncodes()) {
    if (encode.region.width != 0) regions.push_back(encode);
  }
  ASSERT_FALSE(regions.empty());
  for (const sim::ImageEncode& encode : regions) EXPECT_EQ(encode.orientation, 6);
  // Upright, the 3000 x 4000 photo gives the tallest name (0.6) its full height.
  EXPECT_EQ(regions.front().region.height, 4000u);
  EXPECT_EQ(regions.front().region.width, 2400u);
}

// The dialog writes the set too, and says nothing more when it worked.
TEST_P(ShapeTest, DialogWritesTheSetAndKeepsTheMakersFiles) {
  machine.AddFile(kChosen, Photo());
  ScriptInstall(kChosen);
  CommandFixture::Run([](sim::DialogUser& main) { main.Click(IDC_CHOOSE_IMAGE); });
  EXPECT_EQ(At("Erstes-background1024x768.jpg"), kMaker768);
  EXPECT_EQ(At("Erstes-background1920x1200.jpg"), kMaker1200);
  ExpectOwnSetOf(Photo());
  EXPECT_EQ(Names(), AfterFirstInstall());
}

// The dialog makes the set on a worker beside the progress sweep; wherever
// the work ends (at once, inside the sweep, or only after it), the set is
// whole before the switch is set, and the sweep keeps its 160 steps of 20 ms.
struct SweepCase {
  const char* name;
  int workAfterSleeps;  // sim::Machine::RunWorkAfterSleeps
  int writesAfterPosition;  // the last position sent before the first write; -1: before the sweep
};

const SweepCase kSweepCases[] = {
    {"WorkEndsBeforeTheSweep", 0, -1},
    {"WorkEndsInsideTheSweep", 80, 78},
    {"WorkEndsAfterTheSweep", -1, 159},
};

class ShapeSweepTest : public ShapeFixture,
                       public ::testing::WithParamInterface<std::tuple<sim::Platform, SweepCase>> {
 protected:
  sim::Platform Kind() const override { return std::get<0>(GetParam()); }
  const SweepCase& Case() const { return std::get<1>(GetParam()); }
};

TEST_P(ShapeSweepTest, DialogHasTheWholeSetBeforeTheSwitch) {
  machine.RunWorkAfterSleeps(Case().workAfterSleeps);
  machine.AddFile(kChosen, Photo());
  ScriptInstall(kChosen);
  CommandFixture::Run([](sim::DialogUser& main) { main.Click(IDC_CHOOSE_IMAGE); });
  ExpectOwnSetOf(Photo());

  const std::vector<std::string>& events = machine.Events();
  auto find = [&events](const std::string& head) {
    return std::find_if(events.begin(), events.end(), [&head](const std::string& e) { return e.rfind(head, 0) == 0; });
  };
  const auto firstWrite = find("write " + Root() + "\\oobe\\info\\backgrounds\\Pelmora-background");
  const auto lastRename = std::find_if(events.rbegin(), events.rend(), [](const std::string& e) {
                            return e.find("background1360x768.jpg") != std::string::npos;
                          }).base();
  const auto joined = find("worker joined");
  const auto sweepStart = find("pos 1005 0");
  const auto sweepEnd = find("pos 1005 159");
  // Written by the program itself on 32-bit Windows, by the switch program on 64-bit.
  const auto theSwitch = std::find_if(events.begin(), events.end(), [](const std::string& e) {
    return e.rfind("registry OEMBackground=1", 0) == 0 || (e.rfind("start ", 0) == 0 && e.find("Tesmar1") != std::string::npos);
  });
  ASSERT_NE(firstWrite, events.end());
  ASSERT_NE(sweepEnd, events.end());
  ASSERT_NE(joined, events.end());
  ASSERT_NE(theSwitch, events.end());
  // Started once the active image is in place, under the command's lock.
  EXPECT_LT(find("rename "), find("worker start"));
  EXPECT_LT(find("lock "), find("worker start"));
  EXPECT_LT(find("worker start"), sweepStart);
  // Every file of the set, then the join, then the switch; the lock is held throughout.
  EXPECT_LT(lastRename, joined);
  EXPECT_LT(sweepEnd, joined);
  EXPECT_LT(joined, theSwitch);
  EXPECT_EQ(std::find(find("worker start"), theSwitch, "unlock"), theSwitch);
  if (Case().writesAfterPosition < 0) {
    EXPECT_LT(firstWrite, sweepStart);
  } else {
    EXPECT_LT(find("pos 1005 " + std::to_string(Case().writesAfterPosition)), firstWrite);
    EXPECT_LT(firstWrite, find("pos 1005 " + std::to_string(Case().writesAfterPosition + 1)));
  }
  // The sweep's own waits, whatever the work beside it took.
  std::vector<DWORD> sweepSleeps;
  for (DWORD ms : machine.Sleeps()) {
    if (ms == 20) sweepSleeps.push_back(ms);
  }
  EXPECT_EQ(sweepSleeps.size(), 160u);
}

INSTANTIATE_TEST_SUITE_P(Sweep, ShapeSweepTest,
                         ::testing::Combine(commands::kBothKinds, ::testing::ValuesIn(kSweepCases)),
                         commands::KindAndCaseName());

TEST_P(ShapeTest, DialogRestoreStockWithTheFirstKeptRemovesItsOwn) {
  ASSERT_EQ(Install(Photo()), 0);
  machine.SetCommandLine({});
  ScriptPromptOf(IDC_RESTORE_STOCK);
  CommandFixture::Run([](sim::DialogUser& main) { main.Click(IDC_RESTORE_STOCK); });
  EXPECT_EQ(Names(), Sorted({"Defaultxxx.jpg", "Erstes-background1024x768.jpg", "Erstes-background1920x1200.jpg",
                             "backgroundDefault.jpg"}));
}

// One own file shows gone only many looks after its delete, the others after
// two: one wait for all of them sleeps twice; a wait per file would sleep
// far more, and one that ends before the slow file has gone not at all.
TEST_P(ShapeTest, RestoreWaitsOnceForAllTwelveToGo) {
  ASSERT_EQ(Install(Photo()), 0);
  for (const std::string& name : kNames) {
    machine.Delay(sim::Op::Delete, kBg + "\\" + name, name == "background768x1280.jpg" ? 30 : 2);
  }
  const size_t sleepsBefore = machine.Sleeps().size();
  EXPECT_EQ(Run("/restore-stock"), 0);
  const std::vector<DWORD> sleeps(machine.Sleeps().begin() + sleepsBefore, machine.Sleeps().end());
  EXPECT_EQ(sleeps, (std::vector<DWORD>{100, 100}));
  EXPECT_EQ(Names(), Sorted({"Defaultxxx.jpg", "Erstes-background1024x768.jpg", "Erstes-background1920x1200.jpg",
                             "backgroundDefault.jpg"}));
}

// A maker's file goes back only once the own file at its name has gone,
// however long that one takes and however soon the others went.
TEST_P(ShapeTest, RestoreFirstWaitsForEveryOwnFileBeforeTheMakersReturn) {
  ASSERT_EQ(Install(Photo()), 0);
  machine.Delay(sim::Op::Delete, kBg + "\\background1024x768.jpg", 100);
  EXPECT_EQ(Run("/restore-first"), 0);
  EXPECT_EQ(At("background1024x768.jpg"), kMaker768);
  EXPECT_EQ(At("background1920x1200.jpg"), kMaker1200);
  EXPECT_EQ(Names(), Sorted({"background1024x768.jpg", "background1920x1200.jpg", "backgroundDefault.jpg"}));
}

// A reader that shares only delete keeps one of Pelmora's own files from
// being read. The next install never takes it for a maker's: its set fails
// whole, the held file stays at its name and in the record, and the screens
// of its shape are told to show it. Once the reader has let go,
// restore-first removes it like every own file.
TEST_P(ShapeTest, AnOwnFileThatCannotBeReadIsNeverTakenForAMakers) {
  machine.Remove(kBg + "\\background1024x768.jpg");
  ASSERT_EQ(Install(Photo()), 0);
  const int reader = machine.HoldOpen(kBg + "\\background1024x768.jpg", false, true);
  EXPECT_EQ(Install(Portrait()), 0);
  EXPECT_EQ(At("backgroundDefault.jpg"), Portrait());
  EXPECT_EQ(Names(), Sorted({"Defaultxxx.jpg", "Erstes-background1920x1200.jpg", "background1024x768.jpg",
                             "backgroundDefault.jpg"}));
  EXPECT_EQ(RecordLines().back().substr(RecordLines().back().rfind('\t') + 1),
            "Keine Formbilder geschrieben. Passt background1024x768.jpg zum Seitenverh\344ltnis des Bildschirms, zeigt "
            "der Anmeldebildschirm weiterhin diese Datei; bei jedem anderen Seitenverh\344ltnis zeigt er das "
            "Hintergrundbild gestreckt");
  machine.LetGo(reader);
  EXPECT_EQ(Run("/restore-first"), 0);
  EXPECT_EQ(Names(), Sorted({"background1920x1200.jpg", "backgroundDefault.jpg"}));
  EXPECT_EQ(At("backgroundDefault.jpg"), "X");
}

// A failed step that leaves no active image while the switch is 1: the
// makers' files still stand at their names, and the box says that their
// screens show them, not that every screen shows the stock image.
TEST_P(ShapeTest, FailureWithoutAnActiveImageNamesTheShapeFilesThatShow) {
  machine.SetRegistryDword(sim::RegistryView::Native, commands::kSwitchKey, "OEMBackground", 1);
  machine.Fail(sim::Op::WriteFile, commands::kPlaceholderInBackgrounds);
  machine.ExpectMessageBox(
    "Die Datei dummy.jpg konnte nicht in den Ordner der\n"
    "Hintergrundbilder kopiert werden.                 \n"
    "                                                  \n"
    "Das bisherige Hintergrundbild ist als erstes      \n"
    "Hintergrundbild gesichert und kann mit            \n"
    "\"Erstes Hintergrundbild wiederherstellen\"         \n"
    "wiederhergestellt werden.                         \n"
    "                                                  \n"
    "Passt eine dieser Dateien zum Seitenverh\344ltnis des\n"
    "Bildschirms, zeigt der Anmeldebildschirm weiterhin\n"
    "diese Datei:                                      \n"
    "background1024x768.jpg                            \n"
    "background1920x1200.jpg                           \n"
    "Bei anderen Seitenverh\344ltnissen zeigt er bis dahin\n"
    "das Original Windows Hintergrundbild.             \n",
      "Fehler...", commands::kErrorBox, IDOK);
  CommandFixture::Run([](sim::DialogUser& main) { main.Click(IDC_RESTORE_STOCK); });
  EXPECT_EQ(Names(), Sorted({"Defaultxxx.jpg", "background1024x768.jpg", "background1920x1200.jpg"}));
}

INSTANTIATE_TEST_SUITE_P(BothKinds, ShapeTest, commands::kBothKinds, commands::KindName);

// The image is replaced without a new set of its own: with /noshapes, or a
// set that cannot be made or written. Pelmora's own files of the image
// before go with it (they would show it on their screens); the makers' stay
// kept, a file someone put at a shape name stays, and the record says what
// the screens show.
struct NoNewSetCase {
  const char* name;
  std::vector<std::string> more;  // the second install's options
  std::function<void(sim::Machine&)> fault;
  bool otherFileStands;  // someone's file at background1360x768.jpg since the first install
  const char* detail;
};

const NoNewSetCase kNoNewSetCases[] = {
    {"NoShapes", {"/noshapes"}, nullptr, false, "Keine Formbilder geschrieben (/noshapes)"},
    {"NoShapesBesideAnotherFile", {"/noshapes"}, nullptr, true,
     "Keine Formbilder geschrieben (/noshapes). Passt background1360x768.jpg zum Seitenverh\344ltnis des Bildschirms, "
     "zeigt der Anmeldebildschirm weiterhin diese Datei; bei jedem anderen Seitenverh\344ltnis zeigt er das "
     "Hintergrundbild gestreckt"},
    {"ImagesCannotBeMade", {}, [](sim::Machine& m) { m.FailEncoderFrom(1); }, false,
     "Keine Formbilder geschrieben. Weicht das Seitenverh\344ltnis des Bildschirms von dem des Bildes ab, zeigt der "
     "Anmeldebildschirm das Hintergrundbild gestreckt"},
    {"ImagesCannotBeMadeBesideAnotherFile", {}, [](sim::Machine& m) { m.FailEncoderFrom(1); }, true,
     "Keine Formbilder geschrieben. Passt background1360x768.jpg zum Seitenverh\344ltnis des Bildschirms, zeigt der "
     "Anmeldebildschirm weiterhin diese Datei; bei jedem anderen Seitenverh\344ltnis zeigt er das Hintergrundbild "
     "gestreckt"},
    {"AWriteFails", {}, [](sim::Machine& m) { m.Fail(sim::Op::WriteFile, kBg + "\\Pelmora-background1280x960.jpg.tmp"); },
     false, "Keine Formbilder geschrieben. Weicht das Seitenverh\344ltnis des Bildschirms von dem des Bildes ab, zeigt der "
     "Anmeldebildschirm das Hintergrundbild gestreckt"},
};

class NoNewSetTest : public ShapeFixture, public ::testing::WithParamInterface<std::tuple<sim::Platform, NoNewSetCase>> {
 protected:
  sim::Platform Kind() const override { return std::get<0>(GetParam()); }
};

TEST_P(NoNewSetTest, TheOwnFilesOfTheImageBeforeGo) {
  const NoNewSetCase& c = std::get<1>(GetParam());
  ASSERT_EQ(Install(Photo()), 0);
  if (c.otherFileStands) {
    machine.Remove(kBg + "\\background1360x768.jpg");
    machine.AddFile(kBg + "\\background1360x768.jpg", "OTHER");
  }
  if (c.fault) c.fault(machine);
  EXPECT_EQ(Install(Portrait(), c.more), 0);
  EXPECT_EQ(At("backgroundDefault.jpg"), Portrait());
  std::vector<std::string> expected{"Defaultxxx.jpg", "Erstes-background1024x768.jpg",
                                    "Erstes-background1920x1200.jpg", "backgroundDefault.jpg"};
  if (c.otherFileStands) expected.push_back("background1360x768.jpg");
  EXPECT_EQ(Names(), Sorted(expected));
  if (c.otherFileStands) EXPECT_EQ(At("background1360x768.jpg"), "OTHER");
  EXPECT_EQ(RecordLines().back().substr(RecordLines().back().rfind('\t') + 1), c.detail);
}

INSTANTIATE_TEST_SUITE_P(Replaced, NoNewSetTest,
                         ::testing::Combine(commands::kBothKinds, ::testing::ValuesIn(kNoNewSetCases)),
                         commands::KindAndCaseName());

}  // namespace
}  // namespace shapes
