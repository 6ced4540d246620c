// The trust rules both faces judge by, fed the owners and access lists that
// Windows hands out (GetSecurityInfo, GetAce) and the names it reports
// (GetFullPathName, GetFinalPathNameByHandle).
#include <fw/AccessList.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using fw::AccessEntry;
using fw::AccessList;
using fw::Trust;

// The SIDs of the running user and of the other account differ only in their last number, 1000
// against 1001, so a comparison that stopped short of the end would take one for the other.
constexpr const char* kUser = "S-1-5-21-1-2-3-1000";    // the running user
constexpr const char* kOther = "S-1-5-21-1-2-3-1001";   // another account
constexpr const char* kUsers = "S-1-5-32-545";
constexpr const char* kAuthenticated = "S-1-5-11";
constexpr const char* kEveryone = "S-1-1-0";
constexpr const char* kSystem = "S-1-5-18";
constexpr const char* kAdmins = "S-1-5-32-544";
constexpr const char* kCreatorOwner = "S-1-3-0";
constexpr const char* kInstaller = "S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464";

// Of the single rights that the table below tries one by one (0x2, 0x4, 0x40, 0x10000, 0x40000,
// 0x80000), this mask holds none, which is why users may have it without being able to change
// anything.
constexpr DWORD kReadExecute = 0x1200A9;  // FILE_GENERIC_READ | FILE_GENERIC_EXECUTE
// Holds 0x2, 0x4 and 0x10000 (write data, add a subfolder, delete), but not 0x40, 0x40000 or
// 0x80000.
constexpr DWORD kModify = 0x1301BF;
constexpr DWORD kFull = 0x1F01FF;
constexpr DWORD kWriteAttributes = 0x100 | 0x10;  // FILE_WRITE_ATTRIBUTES | FILE_WRITE_EA
constexpr BYTE kAllow = 0x0;
constexpr BYTE kDeny = 0x1;
constexpr BYTE kCompound = 0x4;
constexpr BYTE kAllowObject = 0x5;
constexpr BYTE kAllowCallback = 0x9;
constexpr BYTE kDenyCallback = 0xA;
constexpr BYTE kAllowCallbackObject = 0xB;
// The value is 0xB, the same number as kAllowCallbackObject. One belongs in the flags and the
// other in the type, and the compiler does not notice when the two are swapped: the order in an
// entry is type, flags, mask, SID.
constexpr BYTE kInheritOnly = 0x8 | 0x1 | 0x2;  // INHERIT_ONLY_ACE | OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE
constexpr BYTE kInherited = 0x10;

// What the package leaves on the data folder: SYSTEM and the administrators
// everything, users read and run, and the creator of a file owns it.
std::vector<AccessEntry> Installed() {
  // Flags 0x3 pass an entry on to files and subfolders while it still applies to the folder
  // itself. The last entry is inherit-only, so its 0x10000000 (GENERIC_ALL) gives CREATOR OWNER
  // nothing on this folder; the same SID without that flag is expected to count as a change by
  // others.
  return {{kAllow, 0x3, kFull, kSystem},
          {kAllow, 0x3, kFull, kAdmins},
          {kAllow, 0x3, kReadExecute, kUsers},
          {kAllow, kInheritOnly, 0x10000000, kCreatorOwner}};
}

// Installed() alone is expected to give false, so where a case built here expects true, the added
// entry is what tips the answer.
std::vector<AccessEntry> InstalledAnd(AccessEntry entry) {
  std::vector<AccessEntry> list = Installed();
  list.push_back(entry);
  return list;
}

struct ChangeCase {
  const char* name;
  // std::nullopt is an object without an access list, which Windows opens to everyone; an empty
  // vector is a list that grants nobody anything. The two must not be merged, as their expected
  // answers are opposite.
  AccessList access;
  bool othersMayChange;
};

// An answer depends on type, flags, mask and SID together. Users with 0x2 give true, while 0x110
// (attributes only) gives false; kFull gives false for the running user, and the smaller kModify
// gives true for another account. A plain full entry for the administrators is accepted in
// Installed(), yet a conditional one with kModify is expected to give true even for them.
const ChangeCase kChangeCases[] = {
    {"Installed", Installed(), false},
    {"NullList", std::nullopt, true},
    {"EmptyList", std::vector<AccessEntry>{}, false},
    {"UsersWriteData", InstalledAnd({kAllow, 0, 0x2, kUsers}), true},
    {"UsersAddSubfolder", InstalledAnd({kAllow, 0, 0x4, kUsers}), true},
    {"UsersDeleteChild", InstalledAnd({kAllow, 0, 0x40, kUsers}), true},
    {"UsersDelete", InstalledAnd({kAllow, 0, 0x10000, kUsers}), true},
    {"UsersChangePermissions", InstalledAnd({kAllow, 0, 0x40000, kUsers}), true},
    {"UsersTakeOwnership", InstalledAnd({kAllow, 0, 0x80000, kUsers}), true},
    {"UsersGenericWrite", InstalledAnd({kAllow, 0, 0x40000000, kUsers}), true},
    {"UsersGenericAll", InstalledAnd({kAllow, 0, 0x10000000, kUsers}), true},
    {"AuthenticatedModifyInherited", InstalledAnd({kAllow, kInherited, kModify, kAuthenticated}), true},
    // What is made inside later counts too.
    {"EveryoneWriteOnlyForWhatIsMadeInside", InstalledAnd({kAllow, kInheritOnly, 0x40000000, kEveryone}), true},
    {"UsersAttributesOnly", InstalledAnd({kAllow, 0, kWriteAttributes, kUsers}), false},
    {"EveryoneDeniedWrite", InstalledAnd({kDeny, 0, kModify, kEveryone}), false},
    {"OtherAccountDeniedEverything", InstalledAnd({kDeny, 0, kFull, kOther}), false},
    {"RunningUserFull", InstalledAnd({kAllow, 0, kFull, kUser}), false},
    {"TrustedInstallerFull", InstalledAnd({kAllow, 0, kFull, kInstaller}), false},
    {"SidInLowerCase", std::vector<AccessEntry>{{kAllow, 0, kFull, "s-1-5-18"}}, false},
    {"OtherAccountModify", InstalledAnd({kAllow, 0, kModify, kOther}), true},
    // CREATOR OWNER stands for no one in an entry that applies to the object itself.
    {"CreatorOwnerOnTheObjectItself", InstalledAnd({kAllow, 0, kFull, kCreatorOwner}), true},
    // Conditional entries are not judged by their condition: they grant.
    {"ConditionalForUsers", InstalledAnd({kAllowCallback, 0, kModify, kUsers}), true},
    {"ConditionalForAdministrators", InstalledAnd({kAllowCallback, 0, kModify, kAdmins}), true},
    {"ConditionalInheritOnly", InstalledAnd({kAllowCallback, kInheritOnly, 0x40000000, kEveryone}), true},
    {"ConditionalReadOnly", InstalledAnd({kAllowCallback, 0, kReadExecute, kUsers}), false},
    {"ConditionalDenial", InstalledAnd({kDenyCallback, 0, kFull, kUsers}), false},
    {"ObjectEntryWithWrite", InstalledAnd({kAllowObject, 0, kModify, ""}), true},
    {"ConditionalObjectEntryWithWrite", InstalledAnd({kAllowCallbackObject, 0, kModify, ""}), true},
    {"CompoundEntryWithWrite", InstalledAnd({kCompound, 0, kModify, ""}), true},
};

class OthersMayChangeTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(OthersMayChangeTest, JudgesTheList) {
  EXPECT_EQ(fw::OthersMayChange(GetParam().access, kUser), GetParam().othersMayChange);
}

// The case name becomes the end of the test name, as in
// Table/OthersMayChangeTest.JudgesTheList/NullList. GoogleTest takes only letters, digits and
// underscores there, and each name in a table must be unique.
INSTANTIATE_TEST_SUITE_P(Table, OthersMayChangeTest, ::testing::ValuesIn(kChangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct JudgeCase {
  const char* name;
  fw::SecurityFacts facts;
  Trust trust;
};

// The two flags stand side by side and are both bool, so mind the order at the calls: reparse
// point first, then leads elsewhere.
fw::SecurityFacts Facts(bool reparse, bool elsewhere, const char* owner, AccessList access) {
  fw::SecurityFacts facts;
  facts.reparsePoint = reparse;
  facts.leadsElsewhere = elsewhere;
  facts.owner = owner;
  facts.access = std::move(access);
  return facts;
}

// The rows also fix which finding wins when several apply: Link before ForeignOwner before
// OthersMayWrite. ReparsePointOfAnother has a reparse point, a foreign owner and no list, and
// gives Link; without the reparse point the same facts give ForeignOwner.
const JudgeCase kJudgeCases[] = {
    {"OwnedBySystem", Facts(false, false, kSystem, Installed()), Trust::Trusted},
    {"OwnedByAdministrators", Facts(false, false, kAdmins, Installed()), Trust::Trusted},
    {"OwnedByTrustedInstaller", Facts(false, false, kInstaller, Installed()), Trust::Trusted},
    {"OwnedByTheRunningUser", Facts(false, false, kUser, Installed()), Trust::Trusted},
    {"OwnedByAnother", Facts(false, false, kOther, Installed()), Trust::ForeignOwner},
    {"OwnedByUsers", Facts(false, false, kUsers, Installed()), Trust::ForeignOwner},
    {"NoOwner", Facts(false, false, "", Installed()), Trust::ForeignOwner},
    {"NullList", Facts(false, false, kSystem, std::nullopt), Trust::OthersMayWrite},
    {"ConditionalEntry", Facts(false, false, kSystem, InstalledAnd({kAllowCallback, 0, kModify, kUsers})),
     Trust::OthersMayWrite},
    {"ReparsePoint", Facts(true, false, kSystem, Installed()), Trust::Link},
    {"LeadsElsewhere", Facts(false, true, kSystem, Installed()), Trust::Link},
    // A link is a link, whoever owns it.
    {"ReparsePointOfAnother", Facts(true, false, kOther, std::nullopt), Trust::Link},
    {"AnothersWithNullList", Facts(false, false, kOther, std::nullopt), Trust::ForeignOwner},
};

class JudgeSecurityTest : public ::testing::TestWithParam<JudgeCase> {};

TEST_P(JudgeSecurityTest, GivesTheTrust) {
  EXPECT_EQ(fw::JudgeSecurity(GetParam().facts, kUser), GetParam().trust);
}

INSTANTIATE_TEST_SUITE_P(Table, JudgeSecurityTest, ::testing::ValuesIn(kJudgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An owner of kUser is accepted in the table only because the same SID is passed as the running
// user; with a different second argument the same facts give ForeignOwner. This plain TEST does
// not use the fixture class of the same name, whose cases run under Table/JudgeSecurityTest.
TEST(JudgeSecurityTest, UnknownRunningUserTrustsNoAccountOfItsOwn) {
  EXPECT_EQ(fw::JudgeSecurity(Facts(false, false, kUser, Installed()), ""), Trust::ForeignOwner);
  EXPECT_EQ(fw::JudgeSecurity(Facts(false, false, "", Installed()), ""), Trust::ForeignOwner);
}

struct NameCase {
  const char* name;
  const char* full;
  const char* final;
  bool elsewhere;
};

const NameCase kNameCases[] = {
    {"Same", "C:\\ProgramData\\Bild", "\\\\?\\C:\\ProgramData\\Bild", false},
    {"SameInOtherCase", "C:\\ProgramData\\Bild", "\\\\?\\C:\\PROGRAMDATA\\bild", false},
    {"SameWithoutPrefix", "C:\\ProgramData\\Bild", "C:\\ProgramData\\Bild", false},
    {"ShareSame", "\\\\server\\share\\Bild", "\\\\?\\UNC\\server\\share\\Bild", false},
    {"OtherFolder", "C:\\ProgramData\\Bild", "\\\\?\\C:\\Users\\Anna\\Geplant", true},
    {"OtherDrive", "C:\\ProgramData\\Bild", "\\\\?\\D:\\ProgramData\\Bild", true},
    {"ParentIsALink", "C:\\ProgramData\\Bild\\OEM-Bild", "\\\\?\\C:\\Users\\Anna\\OEM-Bild", true},
    {"OtherShare", "\\\\server\\share\\Bild", "\\\\?\\UNC\\other\\share\\Bild", true},
    {"ShortNameAsked", "C:\\PROGRA~3\\Bild", "\\\\?\\C:\\ProgramData\\Bild", true},
    {"LongerFinal", "C:\\ProgramData\\Bild", "\\\\?\\C:\\ProgramData\\Bild2", true},
    {"NoFinalName", "C:\\ProgramData\\Bild", "", true},
    {"NoFullName", "", "\\\\?\\C:\\ProgramData\\Bild", true},
};

class LeadsElsewhereTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(LeadsElsewhereTest, ComparesTheNames) {
  EXPECT_EQ(fw::LeadsElsewhere(GetParam().full, GetParam().final), GetParam().elsewhere);
}

INSTANTIATE_TEST_SUITE_P(Table, LeadsElsewhereTest, ::testing::ValuesIn(kNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The count must be exactly 1: 0 is refused just as 2 is, so a test for "not more than one" would
// not do.
TEST(MayBelieveOwnFileTest, OnlyATrustedFileWithOneName) {
  EXPECT_TRUE(fw::MayBelieveOwnFile(Trust::Trusted, 1));
  EXPECT_FALSE(fw::MayBelieveOwnFile(Trust::Trusted, 2));
  EXPECT_FALSE(fw::MayBelieveOwnFile(Trust::Trusted, 0));
  // The count stays at 1 here, so only the trust value can cause the refusal. The list is written
  // by hand, and a new Trust value has to be added to it.
  for (Trust trust : {Trust::Missing, Trust::Link, Trust::ForeignOwner, Trust::OthersMayWrite, Trust::Unknown}) {
    // The number in the message tells which value of the loop failed.
    EXPECT_FALSE(fw::MayBelieveOwnFile(trust, 1)) << static_cast<int>(trust);
  }
}

}  // namespace
