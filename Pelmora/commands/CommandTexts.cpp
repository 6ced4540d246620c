#include "CommandTexts.h"

#include "MessageText.h"

CString UnreadableImageText() {
  return MessageText({
      "Die ausgew\344hlte Datei kann nicht gelesen werden.",
      "Vielleicht gibt es sie nicht mehr, oder ein anderes",
      "Programm h\344lt sie ge\366ffnet.",
      "",
      "W\344hlen Sie bitte ein anderes Bild aus."
  });
}

CString NameTooLongText() {
  return MessageText({
      "Der Name der ausgew\344hlten Datei ist zu lang.",
      "",
      "Geben Sie der Datei einen k\374rzeren Namen und",
      "w\344hlen Sie sie dann noch einmal aus."
  });
}

CString NameNotInCodePageText() {
  return MessageText({
      "Der Pfad der ausgew\344hlten Datei enth\344lt ein Zeichen",
      "au\337erhalb des ANSI-Zeichensatzes; Windows h\344tte es",
      "durch ein anderes ersetzt.",
      "",
      "Benennen Sie die Datei oder ihren Ordner um und",
      "w\344hlen Sie sie dann noch einmal aus."
  });
}

CString ImageInBackgroundsFolderText(LPCSTR backgroundsFolder) {
  return MessageText({
      "Das ausgew\344hlte Bild liegt schon im Ordner",
      backgroundsFolder,
      "",
      "W\344hlen Sie bitte ein Bild aus einem anderen Ordner",
      "aus, zum Beispiel aus Ihrem Ordner \"Bilder\"."
  });
}

CString ReservedNameText() {
  return MessageText({
      "Die ausgew\344hlte Datei hei\337t \"Defaultxxx.jpg\".",
      "Unter diesem Namen bewahrt das Programm das erste",
      "Hintergrundbild auf.",
      "",
      "Geben Sie der Datei einen anderen Namen und",
      "w\344hlen Sie sie dann noch einmal aus."
  });
}

CString PlaceholderMissingText(LPCSTR placeholder) {
  return MessageText({
      "Die Datei",
      placeholder,
      "fehlt. Das Original Windows Hintergrundbild wird",
      "trotzdem wiederhergestellt. Das bisherige",
      "Hintergrundbild ist als erstes Hintergrundbild",
      "gesichert.",
      "",
      "Bitte installieren Sie das Programm neu."
  });
}

CString PlaceholderUnsafeText(LPCSTR placeholder) {
  return MessageText({
      "Die Datei",
      placeholder,
      "wurde nicht verwendet: Andere Benutzer k\366nnten sie",
      "dort abgelegt oder ge\344ndert haben. Das Original",
      "Windows Hintergrundbild wird trotzdem",
      "wiederhergestellt. Das bisherige Hintergrundbild ist",
      "als erstes Hintergrundbild gesichert.",
      "",
      "Bitte installieren Sie das Programm neu."
  });
}

CString CopyNotArrivedText() {
  return MessageText({
      "Das ausgew\344hlte Bild konnte nicht in den Ordner",
      "der Hintergrundbilder kopiert werden.",
      "",
      "Das Hintergrundbild wurde nicht ge\344ndert."
  });
}

CString FirstImageNotKeptText() {
  return MessageText({
      "Das bisherige Hintergrundbild konnte nicht als",
      "erstes Hintergrundbild gesichert werden.",
      "",
      "Das Hintergrundbild wurde nicht ge\344ndert."
  });
}

CString OldImageNotDeletedText() {
  return MessageText({
      "Das bisherige Hintergrundbild konnte nicht",
      "gel\366scht werden.",
      "",
      "Das Hintergrundbild wurde nicht ge\344ndert."
  });
}

CString ImageNotActivatedText() {
  return MessageText({
      "Das kopierte Bild konnte nicht zum Hintergrundbild",
      "gemacht werden.",
      "",
      "Das Hintergrundbild wurde nicht ge\344ndert. Ein zuvor",
      "gesichertes erstes Hintergrundbild bleibt erhalten."
  });
}

CString ImageNotActivatedAfterRemovalText() {
  return MessageText({
      "Das kopierte Bild konnte nicht zum Hintergrundbild",
      "gemacht werden. Das bisherige Hintergrundbild ist",
      "nicht mehr aktiv. Beim n\344chsten Start zeigt der",
      "Anmeldebildschirm das Original Windows",
      "Hintergrundbild.",
      "",
      "Mit \"Erstes Hintergrundbild wiederherstellen\"",
      "wird das erste Hintergrundbild wiederhergestellt."
  });
}

CString PlaceholderNotArrivedText() {
  return MessageText({
      "Die Datei dummy.jpg konnte nicht in den Ordner der",
      "Hintergrundbilder kopiert werden.",
      "",
      "Das bisherige Hintergrundbild ist als erstes",
      "Hintergrundbild gesichert und kann mit",
      "\"Erstes Hintergrundbild wiederherstellen\"",
      "wiederhergestellt werden. Bis dahin zeigt der",
      "Anmeldebildschirm das Original Windows",
      "Hintergrundbild."
  });
}

CString FirstImageMissingText() {
  return MessageText({
      "Das erste Hintergrundbild (Defaultxxx.jpg) ist nicht",
      "mehr vorhanden und kann nicht wiederhergestellt",
      "werden.",
      "",
      "Es wurde nichts ge\344ndert."
  });
}

CString FirstImageNotRestoredText() {
  return MessageText({
      "Das erste Hintergrundbild konnte nicht",
      "wiederhergestellt werden.",
      "",
      "Es liegt weiterhin als Defaultxxx.jpg im Ordner",
      "der Hintergrundbilder. Bis es wiederhergestellt ist,",
      "zeigt der Anmeldebildschirm das Original Windows",
      "Hintergrundbild. Versuchen Sie es noch einmal mit",
      "\"Erstes Hintergrundbild wiederherstellen\"."
  });
}

CString SwitchNotWrittenText(LPCSTR shown) {
  return MessageText({
      "Die Einstellung \"OEMBackground\" in der Registrierung",
      "konnte nicht gesetzt werden. Beim n\344chsten Start",
      "zeigt der Anmeldebildschirm",
      shown,
      "",
      "Bitte starten Sie das Programm als Administrator",
      "und versuchen Sie es noch einmal."
  });
}

CString SwitchProgramFailedText(LPCSTR switchProgram, LPCSTR shown) {
  return MessageText({
      "Die Einstellung \"OEMBackground\" in der Registrierung",
      "konnte nicht gesetzt werden. Das Hilfsprogramm",
      switchProgram,
      "fehlt oder meldet einen Fehler. Beim n\344chsten Start",
      "zeigt der Anmeldebildschirm",
      shown,
      "",
      "Bitte installieren Sie das Programm neu und",
      "versuchen Sie es noch einmal."
  });
}

CString SwitchProgramUnsafeText(LPCSTR switchProgram, LPCSTR shown) {
  return MessageText({
      "Die Einstellung \"OEMBackground\" in der Registrierung",
      "konnte nicht gesetzt werden. Das Hilfsprogramm",
      switchProgram,
      "wurde nicht gestartet: Andere Benutzer k\366nnten es",
      "dort abgelegt oder ge\344ndert haben. Beim n\344chsten",
      "Start zeigt der Anmeldebildschirm",
      shown,
      "",
      "Bitte installieren Sie das Programm neu und",
      "versuchen Sie es noch einmal."
  });
}

CString RestartFailedText() {
  return MessageText({
      "Der Computer konnte nicht neu gestartet werden.",
      "",
      "Bitte starten Sie ihn selbst neu, damit die",
      "\304nderung wirksam wird."
  });
}
