// Run as LocalSystem (a start-up script, the package), a chosen file reached
// through a symbolic link or junction anywhere on its path, or by a further
// hard link (which any user can make to a file they cannot read), is
// refused: an administrator may name a place where users can put one, to
// turn SYSTEM's read towards a file only SYSTEM may read, which would then
// be published as the world-readable logon image.
#include "CommandLineTest.h"

namespace cli {
namespace {

using commands::Jpeg;

constexpr const char* kSecret = "C:\\Windows\\System32\\config\\Geheim.jpg";
constexpr const char* kPublic = "C:\\Users\\Public";
constexpr const char* kSystemAccount = "NT AUTHORITY\\SYSTEM";
constexpr const char* kLinkRefused =
    "4 Bilddatei fehlt oder ist nicht lesbar: The create operation stopped after reaching a symbolic link. (681)";

struct LinkCase {
  const char* name;
  const char* given;  // the path on the command line
  // Lays out the link that leads from `given` to the secret file.
  void (*lay)(sim::Machine&);
};

std::ostream& operator<<(std::ostream& out, const LinkCase& c) { return out << c.name; }

const LinkCase kLinkCases[] = {
    {"FileIsALink", "C:\\Users\\Public\\Bild.jpg",
     [](sim::Machine& m) { m.MakeLink("C:\\Users\\Public\\Bild.jpg", kSecret, true); }},
    {"FolderIsAJunction", "C:\\Users\\Public\\Bilder\\Geheim.jpg",
     [](sim::Machine& m) { m.MakeLink("C:\\Users\\Public\\Bilder", "C:\\Windows\\System32\\config", true); }},
    {"JunctionHigherUp", "C:\\Users\\Public\\Bilder\\config\\Geheim.jpg",
     [](sim::Machine& m) { m.MakeLink("C:\\Users\\Public\\Bilder", "C:\\Windows\\System32", true); }},
    {"FileIsAHardLink", "C:\\Users\\Public\\Bild.jpg",
     [](sim::Machine& m) { m.MakeLink("C:\\Users\\Public\\Bild.jpg", kSecret, false); }},
};

class LinkedChosenFileTest : public KindAndRowTest<LinkCase> {
 protected:
  void SetUp() override {
    KindAndRowTest<LinkCase>::SetUp();
    LayImages("ACTIVE", std::nullopt);
    machine.AddFolder("C:\\Windows\\System32\\config");
    machine.AddFile(kSecret, Jpeg("SECRET"));
    machine.AddFolder(kPublic);
    std::get<1>(GetParam()).lay(machine);
  }
};

TEST_P(LinkedChosenFileTest, RefusedAsLocalSystemWithTheReason) {
  machine.SetAccount(kSystemAccount);
  EXPECT_EQ(RunWith({"/install", std::get<1>(GetParam()).given, "/quiet"}), 4);
  EXPECT_EQ(Backgrounds(), std::vector<std::string>{"backgroundDefault.jpg=ACTIVE"});
  ASSERT_EQ(RecordLines().size(), 1u);
  EXPECT_EQ(ResultOf(RecordLines()[0]), kLinkRefused);
  EXPECT_EQ(machine.OpensOf(kSecret), 0);
}

// An administrator's own run reads through a link as Windows does: the
// libraries and the profile's compatibility junctions lead there.
TEST_P(LinkedChosenFileTest, FollowedForAnAdministrator) {
  EXPECT_EQ(RunWith({"/install", std::get<1>(GetParam()).given, "/quiet"}), 0);
  EXPECT_EQ(commands::LabelOf(machine.Read(native::kActiveImage)), "SECRET");
}

INSTANTIATE_TEST_SUITE_P(Links, LinkedChosenFileTest, ::testing::Combine(commands::kBothKinds, ::testing::ValuesIn(kLinkCases)),
                         commands::KindAndCaseName());

// Without a link the same account reads the file.
class PlainChosenFileTest : public CommandLineTest {};

TEST_P(PlainChosenFileTest, ReadAsLocalSystem) {
  LayImages("ACTIVE", std::nullopt);
  machine.AddFile(commands::kChosen, Jpeg("NEW"));
  machine.SetAccount(kSystemAccount);
  EXPECT_EQ(RunWith({"/install", commands::kChosen, "/quiet"}), 0);
  EXPECT_EQ(commands::LabelOf(machine.Read(native::kActiveImage)), "NEW");
}

INSTANTIATE_TEST_SUITE_P(BothKinds, PlainChosenFileTest, commands::kBothKinds, commands::KindName);

}  // namespace
}  // namespace cli
