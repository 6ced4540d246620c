#include <fw/AccessList.h>

#include <cctype>

namespace fw {

namespace {

// What lets someone change a file or folder, or what is made inside it.
constexpr DWORD kChangingRights = FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_DELETE_CHILD | DELETE | WRITE_DAC |
                                  WRITE_OWNER | GENERIC_WRITE | GENERIC_ALL;

// Replace-by-move needs one free name; a few more let it go on past one
// that a reader still holds open.
constexpr int kTransientNames = 4;

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

bool IsDenial(BYTE type) {
  return type == ACCESS_DENIED_ACE_TYPE || type == ACCESS_DENIED_OBJECT_ACE_TYPE ||
         type == ACCESS_DENIED_CALLBACK_ACE_TYPE || type == ACCESS_DENIED_CALLBACK_OBJECT_ACE_TYPE;
}

}  // namespace

bool IsTrustedSid(const std::string& sid, const std::string& runningUser) {
  if (sid.empty()) return false;
  return SameIgnoringCase(sid, kSystemSid) || SameIgnoringCase(sid, kAdministratorsSid) ||
         SameIgnoringCase(sid, kTrustedInstallerSid) || (!runningUser.empty() && SameIgnoringCase(sid, runningUser));
}

bool OthersMayChange(const AccessList& access, const std::string& runningUser) {
  if (!access) return true;
  for (const AccessEntry& entry : *access) {
    // A denial only takes rights away.
    if (IsDenial(entry.type) || !(entry.mask & kChangingRights)) continue;
    // Any other kind grants: only a plain allow entry is judged by whom it names.
    if (entry.type != ACCESS_ALLOWED_ACE_TYPE) return true;
    if (IsTrustedSid(entry.sid, runningUser)) continue;
    if ((entry.flags & INHERIT_ONLY_ACE) && SameIgnoringCase(entry.sid, kCreatorOwnerSid)) continue;
    return true;
  }
  return false;
}

bool LeadsElsewhere(const std::string& fullPath, const std::string& finalPath) {
  if (fullPath.empty() || finalPath.empty()) return true;
  std::string shown = finalPath;
  if (shown.rfind("\\\\?\\UNC\\", 0) == 0) {
    shown = "\\\\" + shown.substr(8);
  } else if (shown.rfind("\\\\?\\", 0) == 0) {
    shown = shown.substr(4);
  }
  return !SameIgnoringCase(shown, fullPath);
}

Trust JudgeSecurity(const SecurityFacts& facts, const std::string& runningUser) {
  if (facts.reparsePoint || facts.leadsElsewhere) return Trust::Link;
  if (!IsTrustedSid(facts.owner, runningUser)) return Trust::ForeignOwner;
  if (OthersMayChange(facts.access, runningUser)) return Trust::OthersMayWrite;
  return Trust::Trusted;
}

bool MayBelieveOwnFile(Trust trust, DWORD hardLinks) { return trust == Trust::Trusted && hardLinks == 1; }

std::vector<std::string> TransientNamesOf(const std::string& path) {
  std::vector<std::string> names;
  for (int n = 1; n <= kTransientNames; ++n) names.push_back(path + ".neu-" + std::to_string(n));
  return names;
}

}  // namespace fw
