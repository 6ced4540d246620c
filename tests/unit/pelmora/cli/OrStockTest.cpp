// /restore-first /or-stock, which the package runs at its removal: the
// machine gets back what it showed before the package's install, its first
// image where one is kept, otherwise Windows' own image (the image the
// package put there and Pelmora's shape files gone, the switch 0 and the
// policy removed), and the run ends with 0 either way, also when there is
// nothing to do.
#include "CommandLineTest.h"

#include <optional>

namespace cli {
namespace {

using commands::Jpeg;
using commands::kChosen;
using commands::operator<<;  // table rows print as their names

using Image = std::optional<std::string>;

constexpr const char* kWindowsOwn =
    "0 Erledigt: Kein erstes Bild gespeichert; Windows zeigt wieder sein eigenes Bild";
constexpr const char* kMakersShape = "background1024x768.jpg";

struct RemovalCase {
  const char* name;
  Image active;          // before the package's install
  bool makersShapeFile;  // a maker's background1024x768.jpg before the install
  bool installed;        // the package installed kChosen ("NEW") first
  Image putInPlace;      // another tool's image in place of the active one since
  std::vector<std::string> backgroundsAfter;  // shape files included
  std::optional<DWORD> switchAfter, policyAfter;
  std::string record;    // the removal's result columns
};

const RemovalCase kRemovalCases[] = {
    // Plain Windows 7: no image before, so Windows' own comes back.
    {"MachineWithoutAnImage", std::nullopt, false, true, std::nullopt, {}, 0, std::nullopt, kWindowsOwn},
    // The machine's own image was kept: it comes back, shown as before.
    {"MachineWithItsOwnImage", "X", false, true, std::nullopt, {"backgroundDefault.jpg=X"}, 1, 1, "0 Erledigt"},
    // A maker's shape file, kept while Pelmora's stood in its place, is back.
    {"MakersShapeFileComesBack", std::nullopt, true, true, std::nullopt, {"background1024x768.jpg=MAKER"}, 0,
     std::nullopt, kWindowsOwn},
    // Not the package's image any more: it stays, the switch at 0 hides it.
    {"AnotherImagePutThereSince", std::nullopt, false, true, "Y", {"backgroundDefault.jpg=Y"}, 0, std::nullopt,
     kWindowsOwn},
    // Nothing to do is no failure: the removal goes on.
    {"NothingThere", std::nullopt, false, false, std::nullopt, {}, 0, std::nullopt, kWindowsOwn},
};

using OrStockTest = KindAndRowTest<RemovalCase>;

TEST_P(OrStockTest, TheMachineShowsWhatItShowedBefore) {
  const RemovalCase& c = std::get<1>(GetParam());
  LayImages(c.active, std::nullopt);
  if (c.makersShapeFile) machine.AddFile(std::string(native::kBackgrounds) + "\\" + kMakersShape, "MAKER");
  machine.AddFile(kChosen, Jpeg("NEW"));
  if (c.installed) {
    ASSERT_EQ(RunWith({"/install", kChosen, "/quiet"}), 0);
    ASSERT_EQ(Switch(), DWORD{1});
  }
  if (c.putInPlace) {
    machine.Remove(native::kActiveImage);
    machine.AddFile(native::kActiveImage, *c.putInPlace);
  }

  EXPECT_EQ(RunWith({"/restore-first", "/or-stock", "/quiet"}), 0);

  EXPECT_EQ(Backgrounds(true), c.backgroundsAfter);
  EXPECT_EQ(Switch(), c.switchAfter);
  // The program writes the policy itself on 32-bit Windows; on 64-bit
  // Windows the switch programs do (their own tests).
  if (Is32()) EXPECT_EQ(Policy(), c.policyAfter);
  const std::vector<std::string> record = RecordLines();
  ASSERT_FALSE(record.empty());
  EXPECT_EQ(record.back().substr(0, record.back().find('\t')), "/restore-first /or-stock /quiet");
  EXPECT_EQ(ResultOf(record.back()), c.record);
  ExpectNoWindowAndNoRestart();
}

INSTANTIATE_TEST_SUITE_P(Removal, OrStockTest,
                         ::testing::Combine(commands::kBothKinds, ::testing::ValuesIn(kRemovalCases)),
                         commands::KindAndCaseName());

// Only the package's removal asks for Windows' own image: without /or-stock
// a machine that had no image still ends with 6 and keeps the image, and
// /or-stock belongs to /restore-first alone.
class OrStockOnlyAsAskedTest : public CommandLineTest {};

TEST_P(OrStockOnlyAsAskedTest, RestoreFirstAloneStillEndsWith6) {
  machine.AddFile(kChosen, Jpeg("NEW"));
  ASSERT_EQ(RunWith({"/install", kChosen, "/quiet"}), 0);
  EXPECT_EQ(RunWith({"/restore-first", "/quiet"}), 6);
  EXPECT_EQ(Backgrounds(), std::vector<std::string>{"backgroundDefault.jpg=NEW"});
  EXPECT_EQ(Switch(), DWORD{1});
}

TEST_P(OrStockOnlyAsAskedTest, WithAnotherCommandIsBadUse) {
  LayImages("X", std::nullopt);
  for (const char* command : {"/restore-stock", "/status"}) {
    EXPECT_EQ(RunWith({command, "/or-stock", "/quiet"}), 1) << command;
    EXPECT_EQ(ResultOf(RecordLines().back()),
              "1 Befehlszeile fehlerhaft: /or-stock gibt es nur zusammen mit /restore-first.")
        << command;
  }
  EXPECT_EQ(Backgrounds(), std::vector<std::string>{"backgroundDefault.jpg=X"});
  EXPECT_EQ(Switch(), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(BothKinds, OrStockOnlyAsAskedTest, commands::kBothKinds, commands::KindName);

}  // namespace
}  // namespace cli
