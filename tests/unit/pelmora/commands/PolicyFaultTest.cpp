// The switch is written, but the policy beside it is not set (switch 1) or
// not removed (switch 0): the box says so, and what the logon screen will
// show, instead of the restart prompt. On 32-bit Windows the program's own
// write of the policy fails; on 64-bit Windows the switch program says so
// by its exit code (2).
#include "CommandTest.h"

namespace commands {
namespace {

// Drives three dialog buttons with only the policy step made to fail, and checks that the rest of
// the command still goes through. Each row of kPolicyCases runs on both kinds of Windows: the test
// lays the images, presets switch and policy to the opposite of the value asked for, lets
// FailPolicy arrange the failure, then clicks. Afterwards the files and the switch must be as the
// row says, the policy must be unchanged, and the error box must be the last one shown.
const std::string kPolicyKey = "SOFTWARE\\Policies\\Microsoft\\Windows\\System";

// The umlauts are octal because an octal escape ends after three digits; in "n\344chsten" a hex
// escape would take the following "c" as another digit.
const char* const kPolicyNotSetNewImage =
    "Die Einstellung \"OEMBackground\" ist gesetzt, die  \n"
    "Richtlinie \"UseOEMBackground\" dagegen konnte nicht\n"
    "gesetzt werden.                                   \n"
    "Beim n\344chsten Start zeigt der Anmeldebildschirm   \n"
    "das neue Hintergrundbild.                         \n"
    "                                                  \n"
    "W\344hlt jemand jedoch unter \"Anpassung\" in der      \n"
    "Systemsteuerung ein anderes Design, setzt Windows \n"
    "\"OEMBackground\" auf 0 zur\374ck; dann zeigt der      \n"
    "Anmeldebildschirm das Original Windows            \n"
    "Hintergrundbild.                                  \n"
    "                                                  \n"
    "Bitte versuchen Sie es noch einmal.               \n";
// Differs from the text above only in the line naming the picture: the first image, not a new one.
const char* const kPolicyNotSetFirstImage =
    "Die Einstellung \"OEMBackground\" ist gesetzt, die  \n"
    "Richtlinie \"UseOEMBackground\" dagegen konnte nicht\n"
    "gesetzt werden.                                   \n"
    "Beim n\344chsten Start zeigt der Anmeldebildschirm   \n"
    "das erste Hintergrundbild.                        \n"
    "                                                  \n"
    "W\344hlt jemand jedoch unter \"Anpassung\" in der      \n"
    "Systemsteuerung ein anderes Design, setzt Windows \n"
    "\"OEMBackground\" auf 0 zur\374ck; dann zeigt der      \n"
    "Anmeldebildschirm das Original Windows            \n"
    "Hintergrundbild.                                  \n"
    "                                                  \n"
    "Bitte versuchen Sie es noch einmal.               \n";
// For a switch of 0 the remaining policy decides, so the text names the picture still lying under
// the active name, here the former one.
const char* const kPolicyNotRemovedFormerImage =
    "Die Einstellung \"OEMBackground\" ist auf 0 gesetzt, die        \n"
    "Richtlinie \"UseOEMBackground\" dagegen konnte nicht            \n"
    "entfernt werden. Solange sie gilt, zeigt der                  \n"
    "Anmeldebildschirm beim n\344chsten Start                         \n"
    "weiterhin das bisherige Hintergrundbild.                      \n"
    "                                                              \n"
    "Damit das Original Windows Hintergrundbild erscheint,         \n"
    "l\366schen Sie bitte den Wert \"UseOEMBackground\" unter           \n"
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Policies\\Microsoft\\Windows\\System.\n";
const char* const kPolicyNotRemovedPlaceholder =
    "Die Einstellung \"OEMBackground\" ist auf 0 gesetzt, die        \n"
    "Richtlinie \"UseOEMBackground\" dagegen konnte nicht            \n"
    "entfernt werden. Solange sie gilt, zeigt der                  \n"
    "Anmeldebildschirm beim n\344chsten Start                         \n"
    "das Platzhalterbild dummy.jpg.                                \n"
    "                                                              \n"
    "Damit das Original Windows Hintergrundbild erscheint,         \n"
    "l\366schen Sie bitte den Wert \"UseOEMBackground\" unter           \n"
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Policies\\Microsoft\\Windows\\System.\n";

struct PolicyCase {
  const char* name;
  int button;
  bool firstCopy;  // an active image "X" is always there
  DWORD value;     // the switch the command sets
  const char* text;
  // Compared whole and in order, so a leftover file fails the case too.
  std::vector<std::string> filesAfter;
};

// The files are not rolled back when the policy fails. In RestoreFirst, F moves from
// Defaultxxx.jpg to the active name and X is gone; in the last row X, with no first copy yet, is
// kept as Defaultxxx.jpg and the placeholder takes its place.
const PolicyCase kPolicyCases[] = {
    {"Install", IDC_CHOOSE_IMAGE, true, 1, kPolicyNotSetNewImage, {"Defaultxxx.jpg=F", "backgroundDefault.jpg=NEW"}},
    {"RestoreFirst", IDC_RESTORE_FIRST, true, 1, kPolicyNotSetFirstImage, {"backgroundDefault.jpg=F"}},
    {"RestoreStockFirstKeptBefore", IDC_RESTORE_STOCK, true, 0, kPolicyNotRemovedFormerImage,
     {"Defaultxxx.jpg=F", "backgroundDefault.jpg=X"}},
    {"RestoreStockPlaceholderPlaced", IDC_RESTORE_STOCK, false, 0, kPolicyNotRemovedPlaceholder,
     {"Defaultxxx.jpg=X", "backgroundDefault.jpg=placeholder"}},
};

// The policy alone fails: the 32-bit program's write, or the switch
// program, which sets the switch and ends with 2.
void FailPolicy(Machine& m, bool is32, DWORD value) {
  if (is32) {
    // Setting the policy creates the key, removing it opens the key, so the failing operation
    // depends on the value. Naming the policy key leaves the write of the switch alone.
    m.Fail(value == 1 ? Op::RegCreateKey : Op::RegOpenKey, kPolicyKey);
    return;
  }
  // The handler runs during Run(), after this function has returned, so the value is captured by
  // copy. It has to write the switch itself, or the check of Switch() would fail.
  m.OnProgram(value == 1 ? kTesmar1 : kTesmar0, [&m, value] {
    m.SetRegistryDword(sim::RegistryView::Native, kSwitchKey, "OEMBackground", value);
    return DWORD{2};
  });
}

class PolicyFaultTest : public KindAndCaseTest<PolicyCase> {};

TEST_P(PolicyFaultTest, SaysThePolicyFailedAndWhatShows) {
  const PolicyCase& c = std::get<1>(GetParam());
  LayJpegRow(true, c.firstCopy);
  // Starting from the opposite makes both results visible: for value 1 both begin at 0, and at the
  // end the switch must read 1 and the policy still 0.
  machine.SetRegistryDword(sim::RegistryView::Native, kSwitchKey, "OEMBackground", 1 - c.value);
  machine.SetRegistryDword(sim::RegistryView::Native, kPolicyKey, "UseOEMBackground", 1 - c.value);
  FailPolicy(machine, Is32(), c.value);
  // Only this button asks for a file; its dialogs are scripted before the error box because they
  // come first.
  if (c.button == IDC_CHOOSE_IMAGE) {
    machine.AddFile(kChosen, Jpeg("NEW"));
    ScriptChoice(kChosen);
  }
  machine.ExpectMessageBox(c.text, "Fehler...", kErrorBox, IDOK);
  Run([&](DialogUser& main) { main.Click(c.button); });

  EXPECT_EQ(Backgrounds(), c.filesAfter);
  // The switch is as asked; the policy is as it was.
  EXPECT_EQ(Switch(), c.value);
  EXPECT_EQ(Policy(), 1 - c.value);
  // The size is tested first because back() on an empty vector is undefined. Being last also shows
  // that no restart prompt followed.
  EXPECT_TRUE(Events("box").size() >= 1u && Events("box").back() == "box Fehler...");
}

// Combine yields (kind, case) tuples, which is why the test reads its row with std::get<1>.
INSTANTIATE_TEST_SUITE_P(Commands, PolicyFaultTest, ::testing::Combine(kBothKinds, ::testing::ValuesIn(kPolicyCases)),
                         KindAndCaseName());

}  // namespace
}  // namespace commands
