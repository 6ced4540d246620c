// Other programs' open handles on files of the simulated machine, and what
// their share modes allow the program under test: a reader that does not
// share reading locks the content, one that does not share delete locks the
// name, and one that shares delete turns a delete into a pending one that
// takes effect at its close.
#include "State.h"

using namespace sim;
using namespace sim::detail;

namespace sim {
namespace detail {

namespace {

bool AnyHolder(const std::string& nativePath, bool (*refuses)(const Holder&)) {
  const std::string upper = Upper(nativePath);
  for (const auto& entry : Sim().holders) {
    if (entry.second.upperPath == upper && refuses(entry.second)) return true;
  }
  return false;
}

bool IsDeletePending(const std::string& nativePath) {
  const Node* node = Find(nativePath);
  return node != nullptr && node->deletePending;
}

}  // namespace

DWORD ReadRefusedBySharing(const std::string& nativePath) {
  if (IsDeletePending(nativePath)) return ERROR_ACCESS_DENIED;
  if (AnyHolder(nativePath, [](const Holder& h) { return !h.sharesRead; })) return ERROR_SHARING_VIOLATION;
  return ERROR_SUCCESS;
}

DWORD DeleteRefusedBySharing(const std::string& nativePath) {
  if (IsDeletePending(nativePath)) return ERROR_ACCESS_DENIED;
  if (AnyHolder(nativePath, [](const Holder& h) { return !h.sharesDelete; })) return ERROR_SHARING_VIOLATION;
  return ERROR_SUCCESS;
}

void DeleteNow(const std::string& nativePath) {
  if (AnyHolder(nativePath, [](const Holder&) { return true; })) {
    if (Node* node = Find(nativePath)) node->deletePending = true;
    return;
  }
  Machine::Get().Remove(nativePath);
}

void MoveHolders(const std::string& fromNativePath, const std::string& toNativePath) {
  const std::string from = Upper(fromNativePath);
  for (auto& entry : Sim().holders) {
    if (entry.second.upperPath == from) entry.second.upperPath = Upper(toNativePath);
  }
}

}  // namespace detail

int Machine::HoldOpen(const std::string& path, bool sharesRead, bool sharesDelete) {
  const int id = ++Sim().nextHolder;
  Sim().holders[id] = Holder{Upper(path), sharesRead, sharesDelete};
  return id;
}

void Machine::LetGo(int holder) {
  const auto found = Sim().holders.find(holder);
  if (found == Sim().holders.end()) return;
  const std::string path = found->second.upperPath;
  Sim().holders.erase(found);
  const Node* node = Find(path);
  if (node != nullptr && node->deletePending && !AnyHolder(path, [](const Holder&) { return true; })) Remove(path);
}

}  // namespace sim
