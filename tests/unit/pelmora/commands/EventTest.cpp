// The event each dialog command writes to the Application log: the same ID,
// level and columns as the command line gives the same result, with the
// button in the command-line column; none when the user only looked.
#include "CommandTest.h"
#include "FittingBoxes.h"

#include "../image/Fixtures.h"

namespace commands {
namespace {

using commands::operator<<;  // table rows print as their names
using fw::EventLevel;

struct DialogEventCase {
  const char* name;
  int button;
  std::string chosen;  // the chosen file's content (install)
  std::vector<std::pair<const char*, int>> boxes;  // the texts asked or told after the choice, with their answers
  // The event's strings after the version and the account; none: no event.
  std::optional<std::vector<std::string>> strings;
  DWORD id;
  EventLevel level;
};

constexpr const char* kInstallName = "Dialog: Bild ausw\344hlen";

const DialogEventCase kDialogEventCases[] = {
    {"InstallDone", IDC_CHOOSE_IMAGE, Jpeg("NEW"), {{kQuestionText, IDYES}, {kInstallPrompt, IDNO}},
     std::vector<std::string>{kInstallName, kChosen, "0", "Erledigt", "12 Formbilder geschrieben"}, 1000,
     EventLevel::Information},
    // Written before the restart prompt, whose Yes ends the program.
    {"InstallDoneAndRestarted", IDC_CHOOSE_IMAGE, Jpeg("NEW"), {{kQuestionText, IDYES}, {kInstallPrompt, IDYES}},
     std::vector<std::string>{kInstallName, kChosen, "0", "Erledigt", "12 Formbilder geschrieben"}, 1000,
     EventLevel::Information},
    {"RestoreFirstDone", IDC_RESTORE_FIRST, "", {{kFirstPrompt, IDNO}},
     std::vector<std::string>{"Dialog: Erstes Hintergrundbild wiederherstellen", "-", "0", "Erledigt", "-"}, 1000,
     EventLevel::Information},
    {"RestoreStockDone", IDC_RESTORE_STOCK, "", {{kStockPrompt, IDNO}},
     std::vector<std::string>{"Dialog: Original Windows Hintergrundbild wiederherstellen", "-", "0", "Erledigt", "-"},
     1000, EventLevel::Information},
    {"InstallRefusedNoImage", IDC_CHOOSE_IMAGE, "Liebe Anna", {{kNotAnImage, IDOK}},
     std::vector<std::string>{kInstallName, kChosen, "9", "Bild ist kein JPEG (oder gar kein Bild)",
                              "Die Datei ist kein Bild, das Windows lesen kann"},
     1009, EventLevel::Warning},
    // The user changed his mind: nothing was refused or done.
    {"InstallNotConfirmed", IDC_CHOOSE_IMAGE, Jpeg("NEW"), {{kQuestionText, IDNO}}, std::nullopt, 0,
     EventLevel::Information},
};

class DialogEventTest : public KindAndCaseTest<DialogEventCase> {};

TEST_P(DialogEventTest, OneEventAsTheCommandLineTellsIt) {
  const DialogEventCase& c = std::get<1>(GetParam());
  LayImages("X", "F");
  machine.SetRegistryDword(sim::RegistryView::Native, kSwitchKey, "OEMBackground", 1);
  if (c.button == IDC_CHOOSE_IMAGE) {
    machine.AddFile(kChosen, c.chosen);
    machine.AnswerFileDialog(std::string(kChosen));
  }
  for (const auto& [text, answer] : c.boxes) {
    const bool question = answer != IDOK;
    const bool restart = text == kInstallPrompt || text == kFirstPrompt || text == kStockPrompt;
    machine.ExpectMessageBox(text, restart ? kRestartCaption : question ? kQuestionCaption : "Hinweis...",
                             question ? kYesNoQuestion : kExclamation, answer, [this, restart] {
                               // The restart prompt comes after the event.
                               if (restart) EXPECT_EQ(machine.ReportedEvents().size(), 1u);
                             });
  }
  Run([&](DialogUser& main) {
    main.Click(c.button);
  });
  if (!c.strings) {
    EXPECT_TRUE(machine.ReportedEvents().empty());
    return;
  }
  ASSERT_EQ(machine.ReportedEvents().size(), 1u);
  const sim::ReportedEvent& event = machine.ReportedEvents()[0];
  EXPECT_EQ(event.source, "Pelmora");
  EXPECT_EQ(event.id, c.id);
  EXPECT_EQ(event.level, c.level);
  EXPECT_EQ(event.userSid, "S-1-5-21-1004336348-1177238915-682003330-500");
  std::vector<std::string> strings = {"1.0.0.2", "PC042\\Admin"};
  strings.insert(strings.end(), c.strings->begin(), c.strings->end());
  EXPECT_EQ(event.strings, strings);
}

INSTANTIATE_TEST_SUITE_P(Commands, DialogEventTest, ::testing::Combine(kBothKinds, ::testing::ValuesIn(kDialogEventCases)),
                         KindAndCaseName());

class DialogNoEventTest : public CommandTest {};

TEST_P(DialogNoEventTest, CancelledFileDialogWritesNone) {
  LayImages("X", "F");
  machine.AnswerFileDialog(std::nullopt);
  Run([&](DialogUser& main) { main.Click(IDC_CHOOSE_IMAGE); });
  EXPECT_TRUE(machine.ReportedEvents().empty());
}

// The dialog goes on as if written: it has no record to say otherwise.
TEST_P(DialogNoEventTest, LogTakingNoEventChangesNothing) {
  LayImages("X", "F");
  machine.FailEventWrite(1502);
  machine.ExpectMessageBox(kStockPrompt, kRestartCaption, kYesNoQuestion, IDNO);
  Run([&](DialogUser& main) { main.Click(IDC_RESTORE_STOCK); });
  EXPECT_EQ(Switch(), DWORD{0});
  EXPECT_TRUE(machine.ReportedEvents().empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, DialogNoEventTest, kBothKinds, KindName);

// What the dialog's event takes from the machine and the command besides the
// logic's result: the Windows the kernel reports, the kind of Windows, the
// fitting copy. Each as the command line would tell the same.
class DialogEventFactsTest : public CommandTest {
 protected:
  std::vector<std::string> OnlyEventStrings() const {
    EXPECT_EQ(machine.ReportedEvents().size(), 1u);
    if (machine.ReportedEvents().empty()) return {};
    std::vector<std::string> strings = machine.ReportedEvents()[0].strings;
    strings.erase(strings.begin(), strings.begin() + 2);  // the version and the account
    return strings;
  }
};

// Windows 10 does not show the image it was given: 1015, as on the command line.
TEST_P(DialogEventFactsTest, OnWindows10TheImageCommandsTellTheOtherWindows) {
  machine.SetWindowsVersion(10, 0, 18362);
  LayImages("X", "F");
  machine.AddFile(kChosen, Jpeg("NEW"));
  machine.AnswerFileDialog(std::string(kChosen));
  machine.ExpectMessageBox(kQuestionText, kQuestionCaption, kYesNoQuestion, IDYES);
  machine.ExpectMessageBox(kInstallPrompt, kRestartCaption, kYesNoQuestion, IDNO);
  Run([](DialogUser& main) { main.Click(IDC_CHOOSE_IMAGE); });
  EXPECT_EQ(machine.ReportedEvents().at(0).id, 1015u);
  EXPECT_EQ(machine.ReportedEvents().at(0).level, EventLevel::Warning);
  EXPECT_EQ(OnlyEventStrings(),
            (std::vector<std::string>{kInstallName, kChosen, "15", "Bild bereit, von diesem Windows nicht angezeigt",
                                      "Windows 10.0.18362 zeigt bei der Anmeldung sein eigenes Bild; den Ordner der "
                                      "Hintergrundbilder liest nur Windows 7. 12 Formbilder geschrieben"}));
}

constexpr UINT kErrorBox = 0x10;
constexpr const char* kRegistryNotWritten =
    "Die Einstellung \"OEMBackground\" in der Registrierung\n"
    "konnte nicht gesetzt werden. Beim n\344chsten Start    \n"
    "zeigt der Anmeldebildschirm                         \n"
    "das Original Windows Hintergrundbild.               \n"
    "                                                    \n"
    "Bitte versuchen Sie es noch einmal. Gelingt es      \n"
    "wieder nicht, hindert vielleicht eine               \n"
    "Sicherheitssoftware oder eine Gruppenrichtlinie     \n"
    "Pelmora daran, die Registrierung zu \344ndern.         \n";
constexpr const char* kTesmar1Failed =
    "Die Einstellung \"OEMBackground\" in der Registrierung    \n"
    "konnte nicht gesetzt werden. Das Hilfsprogramm          \n"
    "C:\\ProgramData\\Bild Windows-Dovuzovaz ZORVAN\\Tesmar1.exe\n"
    "fehlt oder meldet einen Fehler. Beim n\344chsten Start     \n"
    "zeigt der Anmeldebildschirm                             \n"
    "das Original Windows Hintergrundbild.                   \n"
    "                                                        \n"
    "Bitte installieren Sie Pelmora neu und versuchen        \n"
    "Sie es noch einmal.                                     \n";

// The switch not set: on 32-bit Windows the registry write failed; no
// switch program was at work there.
TEST_P(DialogEventFactsTest, SwitchNotSetNamesWhatFailedOnThisKind) {
  LayImages("X", "F");
  if (Is32()) {
    machine.Fail(sim::Op::RegCreateKey, kSwitchKey);
  } else {
    machine.Remove(kTesmar1);
  }
  machine.ExpectMessageBox(Is32() ? kRegistryNotWritten : kTesmar1Failed, "Fehler...", kErrorBox, IDOK);
  Run([](DialogUser& main) { main.Click(IDC_RESTORE_FIRST); });
  EXPECT_EQ(machine.ReportedEvents().at(0).id, 1008u);
  EXPECT_EQ(OnlyEventStrings(),
            (std::vector<std::string>{"Dialog: Erstes Hintergrundbild wiederherstellen", "-", "8",
                                      "OEMBackground oder Richtlinie nicht gesetzt",
                                      Is32() ? "Der Wert konnte nicht in die Registrierung geschrieben werden"
                                             : "Das Hilfsprogramm C:\\ProgramData\\Bild Windows-Dovuzovaz "
                                               "ZORVAN\\Tesmar1.exe fehlt oder meldet einen Fehler"}));
}

// A fitting copy: its size, pixels and quality stand in the event.
TEST_P(DialogEventFactsTest, FittingCopyIsDescribed) {
  LayImages("X", "F");
  machine.AddFile(kChosen, Fixture("image.png"));
  machine.AnswerFileDialog(std::string(kChosen));
  machine.ExpectMessageBox(kNotAJpegQuestion, kFittingCaption, kYesNoQuestion, IDYES);
  machine.ExpectMessageBox(kQuestionText, kQuestionCaption, kYesNoQuestion, IDYES);
  machine.ExpectMessageBox(kInstallPrompt, kRestartCaption, kYesNoQuestion, IDNO);
  Run([](DialogUser& main) { main.Click(IDC_CHOOSE_IMAGE); });
  EXPECT_EQ(OnlyEventStrings(),
            (std::vector<std::string>{kInstallName, kChosen, "0", "Erledigt",
                                      "Passende Kopie eingesetzt: 1140 Bytes, 40x30 Pixel, Qualit\344t 95. "
                                      "12 Formbilder geschrieben"}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, DialogEventFactsTest, kBothKinds, KindName);

}  // namespace
}  // namespace commands
