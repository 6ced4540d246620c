// The simulated face of fw/Console.h: the desktop and the standard output
// are the machine's knobs.
#include <fw/Console.h>

#include "State.h"

using namespace sim::detail;

namespace fw {

bool HasVisibleDesktop() { return Sim().visibleDesktop; }

bool WriteStandardOutput(const std::string& text) {
  if (!Sim().standardOutputGiven) return false;
  Sim().standardOutput += text;
  return true;
}

}  // namespace fw
