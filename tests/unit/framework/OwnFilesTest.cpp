// Files of the program's own in a trusted folder, on the simulated machine:
// what lies at their names, how they are read, replaced and cleared away.
#include "SimTest.h"

#include <fw/AccessList.h>
#include <fw/Security.h>

#include <string>

namespace {

constexpr const char* kFolder = "C:\\Data";
constexpr const char* kOwn = "C:\\Data\\OEM-Bild";
constexpr const char* kVictim = "C:\\Users\\Anna\\wichtig.txt";

// One row of the table: how to prepare the name, and what each of the three functions must then
// answer. The rows run through all three tests below, each time on a fresh fixture.
struct Layout {
  const char* name;
  // A plain function pointer is enough because the lambdas in the table capture nothing.
  void (*lay)(sim::Machine&);  // what lies at kOwn
  fw::OwnName seen;
  bool believed;  // ReadOwnFile gives its content
  // The expected return value, which is also true where nothing lay at the name: the wanted state
  // is reached already.
  bool removed;   // RemoveOwnFile takes it away
};

const Layout kLayouts[] = {
    {"Nothing", [](sim::Machine&) {}, fw::OwnName::Free, false, true},
    {"OwnFile", [](sim::Machine& m) { m.AddFile(kOwn, "1"); }, fw::OwnName::OwnFile, true, true},
    {"Folder", [](sim::Machine& m) { m.AddFolder(kOwn); }, fw::OwnName::Stray, false, false},
    {"SymbolicLink", [](sim::Machine& m) { m.MakeLink(kOwn, kVictim, true); }, fw::OwnName::Stray, false, false},
    // Another name of a file the program may trust: plain, but not read or removed as its own.
    {"HardLink", [](sim::Machine& m) { m.MakeLink(kOwn, kVictim, false); }, fw::OwnName::OwnFile, false, false},
    {"ForeignOwner",
     [](sim::Machine& m) {
       // The content is the same "1" as in the OwnFile row, so a refusal can come only from the
       // security set next.
       m.AddFile(kOwn, "1");
       m.SetFileSecurity(kOwn, true, false);
     },
     fw::OwnName::Stray, false, false},
    {"OthersMayWrite",
     [](sim::Machine& m) {
       m.AddFile(kOwn, "1");
       m.SetFileSecurity(kOwn, false, true);
     },
     fw::OwnName::Stray, false, false},
    {"ConditionalEntry",
     [](sim::Machine& m) {
       m.AddFile(kOwn, "1");
       // The owner and the ordinary entry both name fw::kSystemSid; the callback entry is what
       // this row is about. Such an entry depends on a condition, so its type and mask alone do
       // not tell whom it lets in.
       m.SetFileAccess(kOwn, fw::kSystemSid,
                       std::vector<fw::AccessEntry>{{ACCESS_ALLOWED_ACE_TYPE, 0, FILE_ALL_ACCESS, fw::kSystemSid},
                                                    {ACCESS_ALLOWED_CALLBACK_ACE_TYPE, 0, 0x1301BF, "S-1-5-11"}});
     },
     fw::OwnName::Stray, false, false},
    {"NullAccessList",
     [](sim::Machine& m) {
       m.AddFile(kOwn, "1");
       // No access list at all differs from an empty one: in Windows a missing list gives everyone
       // full access, an empty one gives nobody any.
       m.SetFileAccess(kOwn, fw::kAdministratorsSid, std::nullopt);
     },
     fw::OwnName::Stray, false, false},
    {"CannotBeInspected",
     [](sim::Machine& m) {
       m.AddFile(kOwn, "1");
       // Security that cannot be read counts against the file: the name is a stray, not an own
       // file.
       m.Fail(sim::Op::ReadSecurity, kOwn);
     },
     fw::OwnName::Stray, false, false},
};

class OwnFileTest : public SimTest, public ::testing::WithParamInterface<Layout> {
 protected:
  // The victim must exist before the row's function runs, because the link rows point at it. Its
  // content differs from the lone "1" of an own file, so a read that went through a link would
  // show in the bytes.
  void SetUp() override {
    SimTest::SetUp();
    machine.AddFolder(kFolder);
    machine.AddFolder("C:\\Users\\Anna");
    machine.AddFile(kVictim, "1 geheim");
    GetParam().lay(machine);
  }
};

TEST_P(OwnFileTest, IsSeenForWhatItIs) { EXPECT_EQ(fw::InspectOwnName(kOwn), GetParam().seen); }

TEST_P(OwnFileTest, IsBelievedOnlyWhenItIsOwn) {
  // Filled beforehand to prove that a refused read empties the string instead of leaving the old
  // content. The limit of 100 is above the length of both contents, so size is never the reason
  // for a refusal.
  std::string bytes = "before";
  EXPECT_EQ(fw::ReadOwnFile(kOwn, 100, bytes), GetParam().believed);
  EXPECT_EQ(bytes, GetParam().believed ? "1" : "");
}

TEST_P(OwnFileTest, IsRemovedOnlyWhenItIsOwnAndNothingBehindItIsTouched) {
  // Noted before the removal, because in the Nothing row the call succeeds although there was no
  // file. In the other rows the name must be gone exactly when the call says so.
  const bool existed = machine.Exists(kOwn);
  EXPECT_EQ(fw::RemoveOwnFile(kOwn), GetParam().removed);
  EXPECT_EQ(machine.Exists(kOwn), existed && !GetParam().removed);
  // Holds for both link rows in particular: neither the link's target nor the file's other name
  // may lose its content.
  EXPECT_EQ(machine.Read(kVictim), "1 geheim");
}

INSTANTIATE_TEST_SUITE_P(Table, OwnFileTest, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

class ReplaceTest : public SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    machine.AddFolder(kFolder);
    machine.AddFile(kOwn, "0");
  }
};

TEST_F(ReplaceTest, WritesThroughTheFirstFreeTransientName) {
  const std::vector<std::string> transient = fw::TransientNamesOf(kOwn);
  // Fatal on a mismatch, since front() and back() below need a list that is not empty.
  ASSERT_EQ(transient.size(), 4u);
  EXPECT_EQ(transient.front(), "C:\\Data\\OEM-Bild.neu-1");
  EXPECT_EQ(transient.back(), "C:\\Data\\OEM-Bild.neu-4");
  // Blocks all names but the last: with four names, i runs from 0 to 2, so only ".neu-4" is free.
  // Folders are used here, files in the next test, so both kinds of obstacle must be passed over.
  for (size_t i = 0; i + 1 < transient.size(); ++i) machine.AddFolder(transient[i]);
  EXPECT_TRUE(fw::ReplaceFileContent(kOwn, "1"));
  EXPECT_EQ(machine.Read(kOwn), "1");
}

TEST_F(ReplaceTest, EveryTransientNameTakenFailsAndKeepsTheFile) {
  for (const std::string& name : fw::TransientNamesOf(kOwn)) machine.AddFile(name, "");
  EXPECT_FALSE(fw::ReplaceFileContent(kOwn, "1"));
  EXPECT_EQ(machine.Read(kOwn), "0");
}

TEST_F(ReplaceTest, FolderAtTheNameFails) {
  // SetUp has put a file at this name, which must go before a folder can take its place.
  machine.Remove(kOwn);
  machine.AddFolder(kOwn);
  EXPECT_FALSE(fw::ReplaceFileContent(kOwn, "1"));
  EXPECT_TRUE(machine.IsFolder(kOwn));
}

}  // namespace
