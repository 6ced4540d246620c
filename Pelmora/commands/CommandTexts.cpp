/*
 * Builds the German message-box texts of the dialog's commands as lists of lines that MessageText
 * turns into one string. The fixed texts do not look at the state, so the caller has to pick the
 * one that matches how far the command got. The texts that take a LogonResult word what the logon
 * screen shows from its now and shapeFilesStanding members, with ShapeFilesShow making the choice
 * and AddShapeFilesShown adding the lines. The texts for a failed switch get the end of their
 * sentence as an argument, and ShownText finds the words for it.
 */
#include "CommandTexts.h"

#include "MessageText.h"
#include "ShapeTexts.h"
#include "image/ShapeImages.h"

#include <vector>

// TellRefusal falls back on this text, so a refusal that gets no case of its own there is told to
// the user as an unreadable file.
CString UnreadableImageText() {
  // Umlauts are written as octal escapes because these end after three digits. In "ge\366ffnet" a
  // hex escape would take the two letters f as further digits.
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

// ChooseImageFile shows this before it stores the path, so the command ends with no file name in
// its event.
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

// The file name here also stands in FirstImageMissingText and FirstImageNotRestoredText; all three
// have to change together.
CString ReservedNameText() {
  return MessageText({
      "Die ausgew\344hlte Datei hei\337t \"Defaultxxx.jpg\".",
      "Unter diesem Namen bewahrt Pelmora das erste",
      "Hintergrundbild auf.",
      "",
      "Geben Sie der Datei einen anderen Namen und",
      "w\344hlen Sie sie dann noch einmal aus."
  });
}

// This text and the next state that the stock image is back and the former one is kept as the
// first image. They fit only after both steps have succeeded.
CString PlaceholderMissingText(LPCSTR placeholder) {
  return MessageText({
      "Die Datei",
      placeholder,
      "fehlt. Das Original Windows Hintergrundbild wurde",
      "trotzdem wiederhergestellt. Das bisherige",
      "Hintergrundbild ist als erstes Hintergrundbild",
      "gesichert.",
      "",
      "Bitte installieren Sie Pelmora neu."
  });
}

CString PlaceholderUnsafeText(LPCSTR placeholder) {
  return MessageText({
      "Die Datei",
      placeholder,
      "wurde nicht verwendet: Andere Benutzer k\366nnten sie",
      "dort abgelegt oder ge\344ndert haben. Das Original",
      "Windows Hintergrundbild wurde trotzdem",
      "wiederhergestellt. Das bisherige Hintergrundbild ist",
      "als erstes Hintergrundbild gesichert.",
      "",
      "Bitte installieren Sie Pelmora neu."
  });
}

// InstallImage shows this text and the next two for the steps CopyChosen, KeepFirstImage and
// DeleteOldImage. They promise an unchanged background without looking at the result, so a failure
// at one of these steps must leave the active image in place.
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

// Used by InstallImage only while formerImageRemoved is false; once the former image is gone, the
// claim that nothing changed would be wrong and ImageNotActivatedAfterRemovalText takes over.
CString ImageNotActivatedText() {
  return MessageText({
      "Das kopierte Bild konnte nicht zum Hintergrundbild",
      "gemacht werden.",
      "",
      "Das Hintergrundbild wurde nicht ge\344ndert. Ein zuvor",
      "gesichertes erstes Hintergrundbild bleibt erhalten."
  });
}

namespace {

// With no active image and the switch at 1, a file that stands at a shape
// name shows on the screens of its shape: only where none stands (or the
// switch is off) the logon screen shows the stock image everywhere.
bool ShapeFilesShow(const logon::LogonResult& result) {
  // Any switch value other than 1 leads to the stock-image wording, even when shape files stand.
  return result.now.switchValue == DWORD{1} && !result.shapeFilesStanding.empty();
}

// The files that stand, and what every other screen shows.
void AddShapeFilesShown(std::vector<CString>& lines, const logon::LogonResult& result, LPCSTR untilThen) {
  // The callers ask ShapeFilesShow first, so the list has at least one file here.
  const std::vector<CString> standing = StandingShapeLines(result.shapeFilesStanding);
  lines.insert(lines.end(), standing.begin(), standing.end());
  // When a file stands at every shape name, the sentence about other aspect ratios is left out.
  if (result.shapeFilesStanding.size() < ShapeNames().size()) {
    // untilThen is glued directly to "er", so a non-empty one must begin with a space: " bis
    // dahin" gives "zeigt er bis dahin", and "" ends the line at "er".
    lines.push_back(CString("Bei anderen Seitenverh\344ltnissen zeigt er") + untilThen);
    lines.push_back("das Original Windows Hintergrundbild.");
  }
}

}  // namespace

CString ImageNotActivatedAfterRemovalText(const logon::LogonResult& result) {
  std::vector<CString> lines{"Das kopierte Bild konnte nicht zum Hintergrundbild",
                             "gemacht werden. Das bisherige Hintergrundbild ist"};
  // The opening lines stop in mid-sentence, and each branch must finish it with "nicht mehr
  // aktiv." before it says what the screen shows.
  if (ShapeFilesShow(result)) {
    lines.push_back("nicht mehr aktiv.");
    lines.push_back("");
    AddShapeFilesShown(lines, result, "");
  } else {
    lines.insert(lines.end(), {"nicht mehr aktiv. Beim n\344chsten Start zeigt der",
                               "Anmeldebildschirm das Original Windows", "Hintergrundbild."});
  }
  // The leading empty string sets this advice off as a paragraph of its own after either branch.
  lines.insert(lines.end(), {"", "Mit \"Erstes Hintergrundbild wiederherstellen\"",
                             "wird das erste Hintergrundbild wiederhergestellt."});
  return MessageText(lines);
}

CString PlaceholderNotArrivedText(const logon::LogonResult& result) {
  std::vector<CString> lines{"Die Datei dummy.jpg konnte nicht in den Ordner der",
                             "Hintergrundbilder kopiert werden.",
                             "",
                             "Das bisherige Hintergrundbild ist als erstes",
                             "Hintergrundbild gesichert und kann mit",
                             "\"Erstes Hintergrundbild wiederherstellen\""};
  // Both branches have to complete "kann mit ... wiederhergestellt werden", and both limit what
  // they say of the screen to the time until that restore.
  if (ShapeFilesShow(result)) {
    lines.push_back("wiederhergestellt werden.");
    lines.push_back("");
    AddShapeFilesShown(lines, result, " bis dahin");
  } else {
    lines.insert(lines.end(), {"wiederhergestellt werden. Bis dahin zeigt der",
                               "Anmeldebildschirm das Original Windows", "Hintergrundbild."});
  }
  return MessageText(lines);
}

// Takes no result and says that nothing was changed, so it fits only where the missing copy is
// noticed before the first file is touched.
CString FirstImageMissingText() {
  return MessageText({
      "Das erste Hintergrundbild (Defaultxxx.jpg) ist nicht",
      "mehr vorhanden und kann nicht wiederhergestellt",
      "werden.",
      "",
      "Es wurde nichts ge\344ndert."
  });
}

CString FirstImageNotRestoredText(const logon::LogonResult& result) {
  std::vector<CString> lines{"Das erste Hintergrundbild konnte nicht",
                             "wiederhergestellt werden.",
                             "",
                             "Es liegt weiterhin als Defaultxxx.jpg im Ordner"};
  // An active image is asked for first: with it in place the text need not name shape files or the
  // stock image. Only without one does the choice between those two arise.
  if (result.now.activeImage) {
    // The image before went back to its name: what the screen shows is unchanged.
    lines.insert(lines.end(), {"der Hintergrundbilder, und das bisherige",
                               "Hintergrundbild bleibt an seinem Platz. Versuchen",
                               "Sie es noch einmal mit"});
  } else if (ShapeFilesShow(result)) {
    lines.push_back("der Hintergrundbilder.");
    lines.push_back("");
    AddShapeFilesShown(lines, result, " bis dahin");
    lines.push_back("");
    lines.push_back("Versuchen Sie es noch einmal mit");
  } else {
    lines.insert(lines.end(), {"der Hintergrundbilder. Bis es wiederhergestellt ist,",
                               "zeigt der Anmeldebildschirm das Original Windows",
                               "Hintergrundbild. Versuchen Sie es noch einmal mit"});
  }
  // Each branch above ends with "noch einmal mit", which this line completes with the name of the
  // button.
  lines.push_back("\"Erstes Hintergrundbild wiederherstellen\".");
  return MessageText(lines);
}

CString ShownText(const logon::LogonScreenImage& shown, LPCSTR commandImage) {
  // An empty file name decides before the reason does, so Windows' own image is named whatever why
  // holds.
  if (shown.file.IsEmpty()) return kShownStockImage;
  if (shown.why == logon::NotShownBecause::None) return commandImage;
  // The full stop is added here because the kShown texts bring their own. A file
  // background1280x1024.jpg gives "die Datei background1280x1024.jpg."
  return CString("die Datei ") + shown.file + ".";
}

// In this text and the two below, shown has a line to itself and closes the sentence, so it must
// carry its full stop; none is added here.
CString SwitchNotWrittenText(LPCSTR shown) {
  return MessageText({
      "Die Einstellung \"OEMBackground\" in der Registrierung",
      "konnte nicht gesetzt werden. Beim n\344chsten Start",
      "zeigt der Anmeldebildschirm",
      shown,
      "",
      "Bitte versuchen Sie es noch einmal. Gelingt es",
      "wieder nicht, hindert vielleicht eine",
      "Sicherheitssoftware oder eine Gruppenrichtlinie",
      "Pelmora daran, die Registrierung zu \344ndern."
  });
}

// Unlike SwitchNotWrittenText, this one advises a new installation, since the helper program
// itself is missing or reports an error.
CString SwitchProgramFailedText(LPCSTR switchProgram, LPCSTR shown) {
  return MessageText({
      "Die Einstellung \"OEMBackground\" in der Registrierung",
      "konnte nicht gesetzt werden. Das Hilfsprogramm",
      switchProgram,
      "fehlt oder meldet einen Fehler. Beim n\344chsten Start",
      "zeigt der Anmeldebildschirm",
      shown,
      "",
      "Bitte installieren Sie Pelmora neu und versuchen",
      "Sie es noch einmal."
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
      "Bitte installieren Sie Pelmora neu und versuchen",
      "Sie es noch einmal."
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
