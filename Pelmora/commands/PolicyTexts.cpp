/*
 * Words the two German failure boxes for a switch value that arrived without its policy.
 * SetBackgroundSwitch picks one by the value it was writing, 1 or 0, and passes in its forecast of
 * the next logon screen.
 */
#include "PolicyTexts.h"

#include "MessageText.h"

// `shown` ends the sentence begun in the line above it; no punctuation is added here.
CString PolicyNotSetText(LPCSTR shown) {
  return MessageText({
      "Die Einstellung \"OEMBackground\" ist gesetzt, die",
      "Richtlinie \"UseOEMBackground\" dagegen konnte nicht",
      "gesetzt werden.",
      "Beim n\344chsten Start zeigt der Anmeldebildschirm",
      shown,
      "",
      "W\344hlt jemand jedoch unter \"Anpassung\" in der",
      "Systemsteuerung ein anderes Design, setzt Windows",
      "\"OEMBackground\" auf 0 zur\374ck; dann zeigt der",
      "Anmeldebildschirm das Original Windows",
      "Hintergrundbild.",
      "",
      "Bitte versuchen Sie es noch einmal."
  });
}

// Used for switch value 0. A policy that cannot be read back is counted as 1 before `shown` is
// chosen.
CString PolicyNotRemovedText(LPCSTR shown) {
  return MessageText({
      "Die Einstellung \"OEMBackground\" ist auf 0 gesetzt, die",
      "Richtlinie \"UseOEMBackground\" dagegen konnte nicht",
      "entfernt werden. Solange sie gilt, zeigt der",
      "Anmeldebildschirm beim n\344chsten Start",
      shown,
      "",
      "Damit das Original Windows Hintergrundbild erscheint,",
      "l\366schen Sie bitte den Wert \"UseOEMBackground\" unter",
      "HKEY_LOCAL_MACHINE\\SOFTWARE\\Policies\\Microsoft\\Windows\\System."
  });
}
