/*
 * Composes box texts from fixed German lines, with the caller's path or a chosen closing sentence
 * as a line of its own. The functions only return text; ending the program, where the text
 * announces it, is left to the caller.
 */
#include "TrustTexts.h"

#include "MessageText.h"

// No error code comes in, so the text offers a file in the way only as a possible cause.
CString FolderNotCreatedText(LPCSTR folder) {
  return MessageText({
      "Der Ordner",
      folder,
      "konnte nicht angelegt werden.",
      "",
      "Vielleicht liegt dort oder auf dem Weg dorthin eine",
      "Datei, wo ein Ordner sein sollte. Bitte entfernen",
      "Sie diese Datei und starten Sie Pelmora noch einmal.",
      "",
      "Pelmora wird beendet."
  });
}

// The finding is not passed in, so the text lists four possible causes joined by "oder".
CString DataFolderUnsafeText(LPCSTR dataFolder) {
  // Whatever the check found, the package refuses to install over the
  // folder: it has to go first.
  return MessageText({
      "Der Datenordner",
      dataFolder,
      "ist nicht sicher: Er geh\366rt nicht den Administratoren,",
      "andere Benutzer d\374rfen Dateien darin \344ndern, er",
      "verweist auf einen anderen Ort, oder er enth\344lt",
      "unter einem Namen von Pelmora etwas Fremdes.",
      "",
      "Pelmora verwendet nichts aus diesem Ordner. Bitte",
      "l\366schen Sie den Ordner als Administrator und",
      "installieren Sie Pelmora danach neu.",
      "",
      "Pelmora wird beendet."
  });
}

// `ending` changes the last line only. The text says that nothing was changed, so it fits only
// before any file work has begun.
CString BusyText(bool ending) {
  return MessageText({
      "Ein anderer Pelmora-Aufruf arbeitet gerade an den",
      "Hintergrundbildern, zum Beispiel \374ber die",
      "Befehlszeile. Es wurde nichts ge\344ndert.",
      "",
      ending ? "Pelmora wird beendet." : "Versuchen Sie es bitte gleich noch einmal."
  });
}
