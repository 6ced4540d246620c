// A modal dialog hands the activation back to its owner before it goes, as
// Windows' own dialog boxes do.
#include "NativePaths.h"
#include "PelmoraRun.h"
#include "SimTest.h"

#include <algorithm>

namespace {

class ModalDialogTest : public SimTest {};

TEST_F(ModalDialogTest, OwnerIsEnabledAndActivatedBeforeTheNoticeGoes) {
  machine.AddFolder(native::kDataFolder);
  ScriptAcknowledgedStart(machine, [](sim::DialogUser&) {});
  sim::RunProgram();

  const std::vector<std::string>& events = machine.Events();
  auto at = [&](const std::string& event) { return std::find(events.begin(), events.end(), event); };
  const auto destroyed = at("destroy Hinweis...");
  ASSERT_NE(destroyed, events.end());
  EXPECT_LT(at("hide Hinweis..."), destroyed);
  EXPECT_LT(at("enable Pelmora"), destroyed);
  EXPECT_LT(at("activate Pelmora"), destroyed);
  // The main dialog is shown only after the notice has gone.
  EXPECT_LT(destroyed, at("show Pelmora"));
}

}  // namespace
