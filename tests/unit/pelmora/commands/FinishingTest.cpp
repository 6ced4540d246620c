// The frame around every command: buttons hidden in the command's order, the
// progress sweep, the switch set by kind, and the restart prompt.
#include "CommandTest.h"

#include <algorithm>

namespace commands {
namespace {

using commands::operator<<;  // table rows print as their names

// SEE_MASK_NOCLOSEPROCESS (a handle to wait on), SEE_MASK_NOASYNC and
// SEE_MASK_FLAG_NO_UI (no shell error window besides the program's own).
constexpr ULONG kStartMask = 0x0540;

// The hide and show events of the six command buttons (not the progress bar,
// not the dialogs themselves).
std::vector<std::string> ButtonVisibility(const std::vector<std::string>& events) {
  std::vector<std::string> visibility;
  for (const std::string& event : events) {
    const bool shownOrHidden = event.rfind("hide ", 0) == 0 || event.rfind("show ", 0) == 0;
    if (shownOrHidden && event != "hide 1005" && event != "show 1005" && event.find("Pelmora") == std::string::npos &&
        event.find("Hinweis") == std::string::npos) {
      visibility.push_back(event);
    }
  }
  return visibility;
}

std::vector<std::string> HideThenShow(std::vector<int> ids) {
  std::vector<std::string> events;
  for (const char* verb : {"hide ", "show "}) {
    for (int id : ids) events.push_back(verb + std::to_string(id));
  }
  return events;
}

struct OrderCase {
  const char* name;
  int button;
  bool firstCopy;  // decides whether the stock command hides anything
  std::vector<std::string> visibility;
};

const OrderCase kOrderCases[] = {
    {"Install", IDC_CHOOSE_IMAGE, false, HideThenShow({1001, 1006, 1000, 1007, 1})},
    {"StockFirstImageNotSaved", IDC_RESTORE_STOCK, false, HideThenShow({1003, 1006, 1001, 1007, 1})},
    {"StockFirstImageSaved", IDC_RESTORE_STOCK, true, {"show 1003", "show 1006", "show 1001", "show 1007", "show 1"}},
    {"FirstImage", IDC_RESTORE_FIRST, true, HideThenShow({1003, 1006, 1000, 1007, 1})},
};

class OrderTest : public KindAndCaseTest<OrderCase> {};

TEST_P(OrderTest, CommandHidesTheOtherFiveInItsOrderAndShowsThemAgain) {
  const OrderCase& c = std::get<1>(GetParam());
  LayImages("X", c.firstCopy ? std::optional<std::string>("F") : std::nullopt);
  machine.AddFile(kChosen, Jpeg("NEW"));
  if (c.button == IDC_CHOOSE_IMAGE) ScriptChoice(kChosen);
  ScriptPromptOf(c.button);
  Run([&](DialogUser& main) {
    main.Click(c.button);
    for (int id : {IDOK, IDC_RESTORE_STOCK, IDC_RESTORE_FIRST, IDC_CHOOSE_IMAGE, IDC_HELP_FIRST, IDC_HELP_STOCK}) {
      EXPECT_TRUE(main.Visible(id)) << id;
    }
  });
  EXPECT_EQ(ButtonVisibility(machine.Events()), c.visibility);
}

// Work beside the sweep that outlasts it (the shape files), and the switch
// after it (a switch program slow to start on a busy machine): the bar stays
// shown and full and the dialog paints until both have ended; then the bar
// goes, before any box.
TEST_P(OrderTest, BarStaysFullAndDialogPaintsUntilTheWorkAndTheSwitchEnd) {
  const OrderCase& c = std::get<1>(GetParam());
  LayImages("X", c.firstCopy ? std::optional<std::string>("F") : std::nullopt);
  machine.AddFile(kChosen, Jpeg("NEW"));
  if (c.button == IDC_CHOOSE_IMAGE) ScriptChoice(kChosen);
  ScriptPromptOf(c.button);
  // 160 sleeps of the sweep, then five rounds of the wait.
  machine.RunWorkAfterSleeps(165);
  HWND progress = nullptr;
  Run([&](DialogUser& main) {
    progress = main.Control(IDC_PROGRESS);
    main.Click(c.button);
    EXPECT_FALSE(main.Visible(IDC_PROGRESS));
  });

  const std::vector<std::string>& events = machine.Events();
  const auto from = [&events](std::vector<std::string>::const_iterator start, const std::string& head) {
    return std::find_if(start, events.end(), [&head](const std::string& e) { return e.rfind(head, 0) == 0; });
  };
  const auto sweepEnd = from(events.begin(), "pos 1005 159");
  const auto theSwitch = std::find_if(sweepEnd, events.end(), [](const std::string& e) {
    return e.rfind("registry OEMBackground=", 0) == 0 || (e.rfind("start ", 0) == 0 && e.find("Tesmar") != std::string::npos);
  });
  ASSERT_NE(theSwitch, events.end());
  // What ended before the switch: the shape work, if any, or the sweep.
  auto workEnd = theSwitch;
  while (workEnd != sweepEnd && *workEnd != "worker done") --workEnd;
  EXPECT_EQ(std::count(sweepEnd, theSwitch, "hide 1005"), 0);
  EXPECT_LT(theSwitch, from(theSwitch, "hide 1005"));
  EXPECT_LT(from(theSwitch, "hide 1005"), from(theSwitch, "box "));
  EXPECT_EQ(machine.ProgressPositions(progress).back(), 100);
  // Painting while the switch was being set, and while the shape work outlasted the sweep.
  EXPECT_GT(std::count(workEnd, theSwitch, "paint"), 0);
  if (c.button == IDC_CHOOSE_IMAGE) EXPECT_GT(std::count(sweepEnd, from(sweepEnd, "worker done"), "paint"), 0);
  // The sweep itself keeps its 160 steps.
  EXPECT_EQ(std::count(machine.Sleeps().begin(), machine.Sleeps().end(), 20u), 160);
}

INSTANTIATE_TEST_SUITE_P(Commands, OrderTest, ::testing::Combine(kBothKinds, ::testing::ValuesIn(kOrderCases)),
                         KindAndCaseName());

class FinishingTest : public CommandTest {};

// 160 steps of 20 ms, positions 0 to 159 sent, the bar shown only meanwhile;
// a second command starts at 0 again.
TEST_P(FinishingTest, ProgressSweep) {
  LayImages("X", "F");
  machine.ExpectMessageBox(kStockPrompt, kRestartCaption, kYesNoQuestion, IDNO);
  machine.ExpectMessageBox(kFirstPrompt, kRestartCaption, kYesNoQuestion, IDNO);
  HWND progress = nullptr;
  Run([&](DialogUser& main) {
    progress = main.Control(IDC_PROGRESS);
    main.Click(IDC_RESTORE_STOCK);
    EXPECT_FALSE(main.Visible(IDC_PROGRESS));
    main.Click(IDC_RESTORE_FIRST);
    EXPECT_FALSE(main.Visible(IDC_PROGRESS));
  });

  std::vector<std::string> sweep;
  for (int step = 0; step < 160; ++step) sweep.push_back("pos 1005 " + std::to_string(step));
  std::vector<std::string> expected;
  for (int run = 0; run < 2; ++run) {
    expected.push_back("show 1005");
    expected.insert(expected.end(), sweep.begin(), sweep.end());
    expected.push_back("hide 1005");
  }
  std::vector<std::string> progressEvents;
  for (const std::string& event : machine.Events()) {
    if (event.find(" 1005") != std::string::npos) progressEvents.push_back(event);
  }
  progressEvents.erase(progressEvents.begin());  // hidden at start-up
  EXPECT_EQ(progressEvents, expected);
  EXPECT_EQ(std::count(machine.Sleeps().begin(), machine.Sleeps().end(), 20u), 320);
  // The control shows a full bar from the 101st step on.
  const std::vector<int> shown = machine.ProgressPositions(progress);
  ASSERT_EQ(shown.size(), 320u);
  EXPECT_EQ(shown[100], 100);
  EXPECT_EQ(shown[159], 100);
  EXPECT_EQ(shown[160], 0);
}

// A bar slow to draw does not stretch the sweep: each step sleeps only until
// its deadline.
TEST_P(FinishingTest, SweepLasts3200msHoweverSlowTheBarDraws) {
  LayImages("X", "F");
  machine.SetProgressDrawTime(3);
  machine.ExpectMessageBox(kStockPrompt, kRestartCaption, kYesNoQuestion, IDNO);
  Run([](DialogUser& main) { main.Click(IDC_RESTORE_STOCK); });
  std::vector<DWORD> sweepSleeps;
  for (DWORD sleep : machine.Sleeps()) {
    if (sleep <= 20) sweepSleeps.push_back(sleep);
  }
  ASSERT_EQ(sweepSleeps.size(), 160u);
  EXPECT_EQ(sweepSleeps.front(), 20u);
  EXPECT_EQ(sweepSleeps.back(), 17u);
  EXPECT_EQ(machine.Now(), 3200u + 3u);  // the last position drawn after the last deadline
}

// 32-bit Windows: the program writes the value itself. 64-bit Windows: it
// starts the 64-bit switch program and waits for its end.
TEST_P(FinishingTest, SwitchIsSetByKind) {
  LayImages("X", "F");
  machine.ExpectMessageBox(kStockPrompt, kRestartCaption, kYesNoQuestion, IDNO);
  machine.ExpectMessageBox(kFirstPrompt, kRestartCaption, kYesNoQuestion, IDNO);
  Run([&](DialogUser& main) {
    main.Click(IDC_RESTORE_STOCK);
    EXPECT_EQ(Switch(), 0u);
    if (Is32()) EXPECT_FALSE(Policy().has_value());
    main.Click(IDC_RESTORE_FIRST);
    EXPECT_EQ(Switch(), 1u);
    if (Is32()) EXPECT_EQ(Policy(), 1u);
  });
  if (Is32()) {
    EXPECT_TRUE(machine.ProgramStarts().empty());
    std::vector<sim::RegistryCall> calls;  // those of the switch; the policy has its own
    for (const sim::RegistryCall& call : machine.RegistryCalls()) {
      if (call.key == kSwitchKey) calls.push_back(call);
    }
    ASSERT_EQ(calls.size(), 6u);
    for (size_t i = 0; i < 6; i += 3) {
      EXPECT_EQ(calls[i].call, "RegCreateKeyExA");
      EXPECT_EQ(calls[i].root, "HKLM");
      EXPECT_EQ(calls[i].key, kSwitchKey);
      EXPECT_EQ(calls[i].options, 0u);
      EXPECT_EQ(calls[i].sam, 0xF003Fu);
      EXPECT_EQ(calls[i + 1].call, "RegSetValueExA");
      EXPECT_EQ(calls[i + 1].type, static_cast<DWORD>(REG_DWORD));
      EXPECT_EQ(calls[i + 2].call, "RegCloseKey");
    }
  } else {
    EXPECT_TRUE(machine.RegistryCalls().empty());
    ASSERT_EQ(machine.ProgramStarts().size(), 2u);
    const char* programs[] = {kTesmar0, kTesmar1};
    for (size_t i = 0; i < 2; ++i) {
      const sim::ProgramStart& start = machine.ProgramStarts()[i];
      EXPECT_EQ(start.file, programs[i]);
      EXPECT_EQ(start.verb, "open");
      EXPECT_EQ(start.parameters, "");
      EXPECT_EQ(start.directory, "");
      EXPECT_EQ(start.owner, nullptr);
      EXPECT_EQ(start.show, SW_SHOWNORMAL);
      EXPECT_TRUE(start.awaited);
      EXPECT_EQ(start.waitBound, 30000u);
      EXPECT_EQ(start.mask, kStartMask);
      EXPECT_TRUE(start.handleClosed);
    }
    // Nothing lands in the 32-bit view, which the logon screen does not read.
    EXPECT_FALSE(machine.RegistryKeyExists(sim::RegistryView::Wow64_32, kSwitchKey));
  }
}

// Yes: shutdown.exe of the native system folder restarts, without the command
// interpreter; the dialog ends as "Beenden" would, after the command's closing.
TEST_P(FinishingTest, YesRestartsAndEndsTheDialog) {
  LayImages("X", "F");
  machine.ExpectMessageBox(kFirstPrompt, kRestartCaption, kYesNoQuestion, IDYES);
  Run([](DialogUser& main) {
    main.Click(IDC_RESTORE_FIRST);
    EXPECT_TRUE(main.Object()->IsModalEnded());
    EXPECT_FALSE(main.IsVisible());
  });
  ASSERT_FALSE(machine.ProgramStarts().empty());
  const sim::ProgramStart& restart = machine.ProgramStarts().back();
  EXPECT_EQ(restart.file, Root() + "\\shutdown.exe");
  EXPECT_EQ(restart.parameters, "-r -t 00");
  EXPECT_EQ(restart.verb, "open");
  EXPECT_TRUE(restart.awaited);
  EXPECT_EQ(restart.waitBound, 30000u);
  EXPECT_EQ(restart.mask, kStartMask);
  EXPECT_TRUE(restart.handleClosed);
  // The command's own closing still runs after the restart was started.
  const std::vector<std::string>& events = machine.Events();
  auto started = std::find(events.begin(), events.end(), "start " + Root() + "\\shutdown.exe -r -t 00");
  ASSERT_NE(started, events.end());
  // It shows the five buttons it hid, in its order, and disables its own.
  std::vector<std::string> closing;
  for (auto event = started; event != events.end(); ++event) {
    if (event->rfind("show 1", 0) == 0 || *event == "disable 1001") closing.push_back(*event);
  }
  EXPECT_EQ(closing, (std::vector<std::string>{"show 1003", "show 1006", "show 1000", "show 1007", "show 1",
                                               "disable 1001"}));
}

TEST_P(FinishingTest, RestartThatFailsIsToldAndTheDialogEndsAllTheSame) {
  LayImages("X", "F");
  machine.Remove("C:\\Windows\\System32\\shutdown.exe");
  machine.ExpectMessageBox(kFirstPrompt, kRestartCaption, kYesNoQuestion, IDYES);
  machine.ExpectMessageBox(
      "Der Computer konnte nicht neu gestartet werden.\n"
      "                                               \n"
      "Bitte starten Sie ihn selbst neu, damit die    \n"
      "\304nderung wirksam wird.                         \n",
      "Fehler...", kErrorBox, IDOK);
  Run([](DialogUser& main) {
    main.Click(IDC_RESTORE_FIRST);
    EXPECT_TRUE(main.Object()->IsModalEnded());
  });
}

TEST_P(FinishingTest, NoLeavesTheDialogOpenWithTheCommandsOwnEnabling) {
  LayImages("X", std::nullopt);
  machine.ExpectMessageBox(kStockPrompt, kRestartCaption, kYesNoQuestion, IDNO);
  Run([](DialogUser& main) {
    main.Click(IDC_RESTORE_STOCK);
    EXPECT_FALSE(main.Object()->IsModalEnded());
    EXPECT_FALSE(main.Enabled(IDC_RESTORE_STOCK));
    EXPECT_TRUE(main.Enabled(IDC_RESTORE_FIRST));
  });
  for (const sim::ProgramStart& start : machine.ProgramStarts()) {
    EXPECT_EQ(start.file.find("shutdown"), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(BothKinds, FinishingTest, kBothKinds, KindName);

}  // namespace
}  // namespace commands
