#include "TrustTexts.h"

#include "MessageText.h"

CString DataFolderUnsafeText(LPCSTR dataFolder) {
  return MessageText({
      "Der Datenordner",
      dataFolder,
      "ist nicht sicher: Er geh\366rt nicht den Administratoren,",
      "andere Benutzer d\374rfen darin \344ndern, er verweist auf",
      "einen anderen Ort, oder in ihm liegt unter einem Namen",
      "von Pelmora etwas, das nicht von Pelmora stammt.",
      "",
      "Das Programm verwendet nichts aus diesem Ordner.",
      "Bitte installieren Sie das Programm neu.",
      "",
      "Das Programm wird beendet."
  });
}

CString BusyText(bool ending) {
  if (ending) {
    return MessageText({
        "Ein anderes Pelmora arbeitet gerade an den",
        "Hintergrundbildern, zum Beispiel ein Aufruf \374ber die",
        "Befehlszeile. Es wurde nichts ge\344ndert.",
        "",
        "Das Programm wird beendet."
    });
  }
  return MessageText({
      "Ein anderes Pelmora arbeitet gerade an den",
      "Hintergrundbildern, zum Beispiel ein Aufruf \374ber die",
      "Befehlszeile. Es wurde nichts ge\344ndert.",
      "",
      "Versuchen Sie es bitte gleich noch einmal."
  });
}
