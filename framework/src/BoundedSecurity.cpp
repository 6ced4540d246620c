// Each of these opens, replaces or removes a file that others may be able
// to read, and so hold an oplock on that they never acknowledge: each runs
// within the file calls' bound, and one that passes it fails as it would
// for any other reason.
#include "SecurityFace.h"

#include <fw/BoundedCall.h>

#include <memory>
#include <utility>

namespace fw {

namespace {

// The call's value, or `failed` when it passed the bound and failed or
// never came back (its late value is then left to it).
template <typename T, typename Call>
T WithinBound(Call call, T failed) {
  auto value = std::make_shared<T>(failed);
  const bool cameBack = CallWithinBound(
      [call, value] {
        *value = call();
        return true;
      },
      kFileCallBoundMs);
  return cameBack ? *value : failed;
}

}  // namespace

Trust InspectPath(LPCSTR path, DWORD* hardLinks) {
  struct Inspected {
    Trust trust;
    DWORD hardLinks;
  };
  const std::string name = path;
  const Inspected inspected = WithinBound(
      [name] {
        DWORD links = 0;
        const Trust trust = face::InspectPath(name.c_str(), &links);
        return Inspected{trust, links};
      },
      Inspected{Trust::Unknown, 0});
  if (hardLinks) *hardLinks = inspected.hardLinks;
  return inspected.trust;
}

OwnName InspectOwnName(LPCSTR path) {
  const std::string name = path;
  return WithinBound([name] { return face::InspectOwnName(name.c_str()); }, OwnName::Stray);
}

bool RemoveOwnFile(LPCSTR path) {
  const std::string name = path;
  return WithinBound([name] { return face::RemoveOwnFile(name.c_str()); }, false);
}

bool ReplaceFileContent(LPCSTR path, const std::string& bytes) {
  const std::string name = path;
  return WithinBound([name, bytes] { return face::ReplaceFileContent(name.c_str(), bytes); }, false);
}

bool ReadOwnFile(LPCSTR path, size_t maxBytes, std::string& bytes) {
  const std::string name = path;
  auto read = WithinBound(
      [name, maxBytes] {
        std::pair<bool, std::string> result;
        result.first = face::ReadOwnFile(name.c_str(), maxBytes, result.second);
        return result;
      },
      std::pair<bool, std::string>(false, std::string()));
  bytes = read.first ? std::move(read.second) : std::string();
  return read.first;
}

}  // namespace fw
