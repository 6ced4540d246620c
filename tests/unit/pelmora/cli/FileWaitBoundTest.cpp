// Another program that may read one of the files a run opens, renames or
// deletes can hold an opportunistic lock on it and never acknowledge its
// break. No run waits for it without end: each file call gives up after its
// bound, the run ends 7 (or 4 for the chosen file) with nothing lost and the
// one-command lock let go, so the next run is not refused as busy.
#include "CommandLineTest.h"

namespace cli {
namespace {

using commands::Jpeg;
using commands::kChosen;

// Each bounded call may take 5 s; a run meets at most a few of them.
constexpr std::uint64_t kRunBoundMs = 3 * 5000 + 1000;

struct HeldFileCase {
  const char* name;
  const char* heldFile;  // native path of the file with the oplock
  bool firstCopy;        // Defaultxxx.jpg lies there before the run
  std::vector<std::string> arguments;
  int exitCode;
  const char* result;  // the record's result columns
  std::vector<std::string> backgrounds;
};

std::ostream& operator<<(std::ostream& out, const HeldFileCase& c) { return out << c.name; }

const HeldFileCase kHeldFileCases[] = {
    {"ActiveImageKeptFirst", native::kActiveImage, false, {"/install", kChosen}, 7,
     "7 Dateioperation fehlgeschlagen: Das bisherige Bild konnte nicht als erstes Hintergrundbild gesichert werden",
     {"backgroundDefault.jpg=ACTIVE"}},
    {"ActiveImageDeleted", native::kActiveImage, true, {"/install", kChosen}, 7,
     "7 Dateioperation fehlgeschlagen: Das bisherige Bild konnte nicht gel\366scht werden",
     {"Defaultxxx.jpg=FIRST", "backgroundDefault.jpg=ACTIVE"}},
    {"FirstImagePutBack", native::kFirstImageCopy, true, {"/restore-first"}, 7,
     "7 Dateioperation fehlgeschlagen: Das erste Hintergrundbild konnte nicht wiederhergestellt werden",
     {"Defaultxxx.jpg=FIRST", "backgroundDefault.jpg=ACTIVE"}},
    {"ChosenFile", kChosen, false, {"/install", kChosen}, 4,
     "4 Bilddatei fehlt oder ist nicht lesbar: This operation returned because the timeout period expired. (1460)",
     {"backgroundDefault.jpg=ACTIVE"}},
};

class HeldFileTest : public KindAndRowTest<HeldFileCase> {
 protected:
  void SetUp() override {
    KindAndRowTest<HeldFileCase>::SetUp();
    const HeldFileCase& c = std::get<1>(GetParam());
    LayImages("ACTIVE", c.firstCopy ? std::optional<std::string>("FIRST") : std::nullopt);
    machine.AddFile(kChosen, Jpeg("NEW"));
    machine.HoldOplock(c.heldFile);
  }
};

TEST_P(HeldFileTest, RunEndsWithinItsBoundsNothingLostAndTheNextIsNotBusy) {
  const HeldFileCase& c = std::get<1>(GetParam());
  std::vector<std::string> arguments = c.arguments;
  arguments.push_back("/quiet");
  for (int run = 1; run <= 2; ++run) {
    const std::uint64_t start = machine.Now();
    machine.SetCommandLine(arguments);
    EXPECT_EQ(sim::RunProgram(), c.exitCode) << "run " << run;
    EXPECT_LE(machine.Now() - start, kRunBoundMs) << "run " << run;
    EXPECT_FALSE(machine.MachineLockHeld());
    EXPECT_EQ(Backgrounds(), c.backgrounds) << "run " << run;
    ASSERT_EQ(RecordLines().size(), static_cast<size_t>(run));
    EXPECT_EQ(ResultOf(RecordLines().back()), c.result) << "run " << run;
  }
  EXPECT_EQ(machine.Read(kChosen), Jpeg("NEW"));
}

INSTANTIATE_TEST_SUITE_P(Files, HeldFileTest, ::testing::Combine(commands::kBothKinds, ::testing::ValuesIn(kHeldFileCases)),
                         commands::KindAndCaseName());

// A break acknowledged just as the bound ends: the rename took effect after
// all. The run goes on from what happened, not from the time it took.
class LateAcknowledgementTest : public CommandLineTest {};

TEST_P(LateAcknowledgementTest, StepThatTookEffectLateCountsAsDone) {
  LayImages("ACTIVE", std::nullopt);
  machine.AddFile(kChosen, Jpeg("NEW"));
  machine.HoldOplock(native::kActiveImage, true);
  EXPECT_EQ(RunWith({"/install", kChosen, "/quiet"}), 0);
  EXPECT_EQ(Backgrounds(), (std::vector<std::string>{"Defaultxxx.jpg=ACTIVE", "backgroundDefault.jpg=NEW"}));
  ASSERT_EQ(RecordLines().size(), 1u);
  EXPECT_EQ(ResultOf(RecordLines()[0]), "0 Erledigt: 12 Formbilder geschrieben");
  // The first image is known as kept: a restore puts it back.
  EXPECT_EQ(RunWith({"/restore-first", "/quiet"}), 0);
  EXPECT_EQ(Backgrounds(), std::vector<std::string>{"backgroundDefault.jpg=ACTIVE"});
}

INSTANTIATE_TEST_SUITE_P(BothKinds, LateAcknowledgementTest, commands::kBothKinds, commands::KindName);

}  // namespace
}  // namespace cli
