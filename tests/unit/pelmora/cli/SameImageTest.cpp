// The same image twice from the command line, as a start-up script runs it
// at every start: an install of the image that is active already (by its
// bytes, or as the file the active fitted copy was made from) and a
// restore-first of the first image that is active already change no file,
// make sure of the switch, end with 0 and say so in the record.
#include "CommandLineTest.h"

#include <optional>

namespace cli {
namespace {

using commands::Jpeg;
using commands::kChosen;
using commands::LargePhoto;
using commands::operator<<;  // table rows print as their names

using Image = std::optional<std::string>;

constexpr const char* kSame = "Das Bild ist schon das aktive Hintergrundbild; es wurde keine Datei ge\344ndert";
constexpr const char* kBig = "C:\\Users\\Anna\\Pictures\\Gross.jpg";
constexpr const char* kOther = "C:\\Users\\Anna\\Pictures\\Anderes.jpg";
constexpr const char* kFitted = "Passende Kopie eingesetzt: 247242 Bytes, 672x504 Pixel, Qualit\344t 73. 12 Formbilder geschrieben";
constexpr const char* kShapes = "12 Formbilder geschrieben";
constexpr const char* kNoShapes = "Keine Formbilder geschrieben (/noshapes)";
// Active already, put there another way: only its shape set is added.
constexpr const char* kSameAddsShapes = "Das Bild ist schon das aktive Hintergrundbild. 12 Formbilder geschrieben";

struct Step {
  std::vector<std::string> arguments;  // /quiet is added
  int exitCode;
  std::string detail;  // the record's last column
  bool smallerScreen = false;  // the screen is 640 x 480 from this step on
  Image putInPlace = std::nullopt;  // another tool makes this the active image before the step
};

struct SameCase {
  const char* name;
  Image active;
  Image firstCopy;
  std::vector<Step> steps;
  Image activeAfter;  // its label; none: no active image (checked only for labelled images)
  Image firstAfter;   // the first-image copy's label, none when there is none
};

const SameCase kSameCases[] = {
    // The machine: no image of its own before. The second install keeps
    // no first image, so restore-first still finds none to put back.
    {"InstallTwiceOnAFreshMachine", std::nullopt, std::nullopt,
     {{{"/install", kChosen}, 0, kShapes}, {{"/install", kChosen}, 0, kSame}, {{"/restore-first"}, 6, "-"}},
     "NEW", std::nullopt},
    // The machine's own image stays the first image through any number of installs.
    {"InstallTwiceKeepsTheFirstImage", "X", std::nullopt,
     {{{"/install", kChosen}, 0, kShapes}, {{"/install", kChosen}, 0, kSame}, {{"/restore-first"}, 0, "-"}}, "X",
     std::nullopt},
    // Put in place another way (the dialog, another tool): known by its bytes.
    {"SameBytesAlreadyActive", "NEW", std::nullopt, {{{"/install", kChosen}, 0, kSameAddsShapes}}, "NEW", std::nullopt},
    {"SameBytesWithTheFirstKept", "NEW", "F", {{{"/install", kChosen}, 0, kSameAddsShapes}}, "NEW", "F"},
    // Another image in between is installed as usual, and the first image stays.
    {"AnotherImageInBetween", "X", std::nullopt,
     {{{"/install", kChosen}, 0, kShapes}, {{"/install", kOther}, 0, kShapes}, {{"/install", kChosen}, 0, kShapes}}, "NEW", "X"},
    // The file a fitted copy was made from: known again while that copy is active.
    {"FittedCopyFromTheSameFile", "X", std::nullopt,
     {{{"/install", kBig, "/fit"}, 0, kFitted}, {{"/install", kBig, "/fit"}, 0, kSame}}, std::nullopt, "X"},
    // A smaller screen since: the copy made now would differ, the file is the same.
    {"FittedSourceOnASmallerScreenSince", "X", std::nullopt,
     {{{"/install", kBig, "/fit"}, 0, kFitted}, {{"/install", kBig, "/fit"}, 0, kSame, true}}, std::nullopt, "X"},
    // Without /fit the file cannot be installed as it is: refused as always,
    // whatever is active, so that one command line gives one answer.
    {"FittedSourceWithoutFitStaysTooLarge", "X", std::nullopt,
     {{{"/install", kBig, "/fit"}, 0, kFitted}, {{"/install", kBig}, 3, "-"}}, std::nullopt, "X"},
    // Once another image replaced the copy, the source is a new image again.
    {"FittedSourceAfterAnotherImage", "X", std::nullopt,
     {{{"/install", kBig, "/fit"}, 0, kFitted}, {{"/install", kChosen}, 0, kShapes}, {{"/install", kBig, "/fit"}, 0, kFitted}},
     std::nullopt, "X"},
    // Restore-first twice: the second finds the first image active already.
    {"RestoreFirstTwice", "NEW", "F", {{{"/restore-first"}, 0, "-"}, {{"/restore-first"}, 0, kSame}}, "F", std::nullopt},
    // Another tool put its image in place of the fitted copy: the source is
    // a new image again, not the active one.
    {"FittedSourceAfterAnotherTool", "X", std::nullopt,
     {{{"/install", kBig, "/fit"}, 0, kFitted}, {{"/install", kBig, "/fit"}, 0, kFitted, false, "Y"}}, std::nullopt,
     "X"},
    // The same image with /noshapes again: the second run writes no shape file either.
    {"NoShapesTwice", "X", std::nullopt,
     {{{"/install", kChosen, "/noshapes"}, 0, kNoShapes}, {{"/install", kChosen, "/noshapes"}, 0, kSame}}, "NEW", "X"},
    // A machine without a first image: a failed restore-first is no restore,
    // and the second answers as the first did.
    {"RestoreFirstTwiceWithoutAFirstImage", "X", std::nullopt,
     {{{"/restore-first"}, 6, "-"}, {{"/restore-first"}, 6, "-"}}, "X", std::nullopt},
    // The image restore-first put back was kept as the first image again
    // since (by an install of another) and installed once more: it is active,
    // but a first-image copy waits to be put back.
    {"FirstImageKeptAgainSince", "X", "NEW",
     {{{"/restore-first"}, 0, "-"}, {{"/install", kOther}, 0, kShapes}, {{"/install", kChosen}, 0, kShapes},
      {{"/restore-first"}, 0, "-"}},
     "NEW", std::nullopt},
};

using SameImageTest = KindAndRowTest<SameCase>;

TEST_P(SameImageTest, NothingChangesForTheActiveImage) {
  const SameCase& c = std::get<1>(GetParam());
  if (c.active) machine.AddFile(native::kActiveImage, *c.active == "NEW" ? Jpeg("NEW") : *c.active);
  if (c.firstCopy) machine.AddFile(native::kFirstImageCopy, *c.firstCopy == "NEW" ? Jpeg("NEW") : *c.firstCopy);
  machine.AddFile(kChosen, Jpeg("NEW"));
  machine.AddFile(kOther, Jpeg("OTHER"));
  machine.AddFile(kBig, LargePhoto());

  for (size_t i = 0; i < c.steps.size(); ++i) {
    const Step& step = c.steps[i];
    SCOPED_TRACE("step " + std::to_string(i + 1));
    if (step.putInPlace) {
      machine.Remove(native::kActiveImage);
      machine.AddFile(native::kActiveImage, *step.putInPlace);
    }
    // Someone set the switch back (a change of the theme): the run makes sure of it.
    machine.SetRegistryDword(sim::RegistryView::Native, commands::kSwitchKey, "OEMBackground", 0);
    const std::vector<std::string> before = machine.ListBelow(native::kBackgrounds);
    std::vector<std::string> contents;
    for (const std::string& path : before) contents.push_back(machine.Read(path));
    const size_t fileEvents = FileEvents().size();

    if (step.smallerScreen) machine.SetScreenSize(640, 480);
    std::vector<std::string> arguments = step.arguments;
    arguments.push_back("/quiet");
    machine.SetCommandLine(arguments);
    EXPECT_EQ(sim::RunProgram(), step.exitCode);
    const std::vector<std::string> record = RecordLines();
    ASSERT_FALSE(record.empty());
    EXPECT_EQ(record.back().substr(record.back().rfind('\t') + 1), step.detail);
    if (step.exitCode == 0) EXPECT_EQ(Switch(), DWORD{1});
    if (step.detail == kSame) {
      EXPECT_EQ(FileEvents().size(), fileEvents) << "no file touched";
      EXPECT_EQ(machine.ListBelow(native::kBackgrounds), before);
      for (size_t f = 0; f < before.size(); ++f) EXPECT_EQ(machine.Read(before[f]), contents[f]) << before[f];
    }
  }
  if (c.activeAfter) EXPECT_EQ(commands::LabelOf(machine.Read(native::kActiveImage)), *c.activeAfter);
  EXPECT_EQ(machine.Exists(native::kFirstImageCopy), c.firstAfter.has_value());
  if (c.firstAfter) EXPECT_EQ(machine.Read(native::kFirstImageCopy), *c.firstAfter);
  ExpectNoWindowAndNoRestart();
}

// The image restore-first put back, replaced by another way since (no
// first-image copy made): nothing is kept to restore, code 6 as before.
using SameImageKindTest = CommandLineTest;

TEST_P(SameImageKindTest, RestoredImageReplacedSinceIsNoFirstImage) {
  LayImages("NEW", "F");
  EXPECT_EQ(RunWith({"/restore-first", "/quiet"}), 0);
  machine.Remove(native::kActiveImage);
  machine.AddFile(native::kActiveImage, "Y");
  EXPECT_EQ(RunWith({"/restore-first", "/quiet"}), 6);
  EXPECT_EQ(Backgrounds(), std::vector<std::string>{"backgroundDefault.jpg=Y"});
}

INSTANTIATE_TEST_SUITE_P(BothKinds, SameImageKindTest, commands::kBothKinds, commands::KindName);

INSTANTIATE_TEST_SUITE_P(Same, SameImageTest, ::testing::Combine(commands::kBothKinds, ::testing::ValuesIn(kSameCases)),
                         commands::KindAndCaseName());

}  // namespace
}  // namespace cli
