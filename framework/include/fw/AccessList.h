// A file's or folder's security as Windows hands it out, and the rules by
// which an elevated program judges it. Both faces judge through these rules,
// so that the tests reach each of them with the lists Windows would return.
#pragma once

#include <fw/Security.h>

#include <optional>
#include <string>
#include <vector>

namespace fw {

// One entry of an access list as GetAce shows it. sid in its string form
// ("S-1-5-18"); empty for an entry whose SID does not stand at the head of
// its body (object and compound entries).
struct AccessEntry {
  BYTE type;   // ACCESS_ALLOWED_ACE_TYPE, ACCESS_DENIED_ACE_TYPE, ACCESS_ALLOWED_CALLBACK_ACE_TYPE, ...
  BYTE flags;  // OBJECT_INHERIT_ACE, CONTAINER_INHERIT_ACE, INHERIT_ONLY_ACE, INHERITED_ACE
  DWORD mask;
  std::string sid;
};

// nullopt: no access list at all (a null DACL), which lets everyone do everything.
using AccessList = std::optional<std::vector<AccessEntry>>;

// What an inspection through a handle on the name itself found.
struct SecurityFacts {
  bool reparsePoint = false;    // a symbolic link, junction or mount point
  bool leadsElsewhere = false;  // the handle's final name is not the name asked for
  std::string owner;            // the owner's SID; empty when there is none
  AccessList access;
};

// Well-known SIDs the rules name.
constexpr const char* kSystemSid = "S-1-5-18";
constexpr const char* kAdministratorsSid = "S-1-5-32-544";
constexpr const char* kTrustedInstallerSid = "S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464";
constexpr const char* kCreatorOwnerSid = "S-1-3-0";

// SYSTEM, the administrators, TrustedInstaller or the running user (runningUser, empty when unknown).
bool IsTrustedSid(const std::string& sid, const std::string& runningUser);

// Whether an entry lets someone other than the trusted accounts write, add,
// delete, change permissions or take ownership, on the object itself or on
// what is made inside it (inherit-only entries count; CREATOR OWNER's do not,
// as what the program makes inside is its own). A conditional (callback)
// entry counts whoever it names: its condition is not judged. A null list
// lets everyone change everything.
bool OthersMayChange(const AccessList& access, const std::string& runningUser);

// Whether the name the handle leads to (GetFinalPathNameByHandle, "\\?\" form)
// is another than the full path asked for (GetFullPathName). Case is ignored.
bool LeadsElsewhere(const std::string& fullPath, const std::string& finalPath);

// Link, ForeignOwner, OthersMayWrite or Trusted, in that order of precedence.
Trust JudgeSecurity(const SecurityFacts& facts, const std::string& runningUser);

// A file of the program's own is believed only when it is trusted and has
// no further name (a hard link elsewhere could be someone else's file).
bool MayBelieveOwnFile(Trust trust, DWORD hardLinks);

// The transient names under which ReplaceFileContent writes before its move:
// a few, so that a run can clear what a run that died left and a check can
// see them all.
std::vector<std::string> TransientNamesOf(const std::string& path);

}  // namespace fw
