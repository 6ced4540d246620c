// The boxes of a fitting copy: for an image that is too large or no JPEG.
#include "CommandTexts.h"

#include "MessageText.h"

CString FittingCopyQuestionText() {
  // Follows the size notice, which asks for another image.
  return MessageText({
      "Stattdessen kann Pelmora eine Kopie des Bildes",
      "erstellen, die klein genug und nicht gr\366\337er als der",
      "Bildschirm ist, und diese Kopie als Hintergrundbild",
      "verwenden. Ihre Datei bleibt dabei unver\344ndert.",
      "",
      "Soll Pelmora eine passende Kopie erstellen?"
  });
}

CString NotAJpegQuestionText() {
  // Judged by the content: the name may end in anything.
  return MessageText({
      "Die ausgew\344hlte Datei enth\344lt ein Bild, aber kein",
      "JPEG-Bild. Der Anmeldebildschirm zeigt nur",
      "JPEG-Bilder an.",
      "",
      "Pelmora kann eine JPEG-Kopie des Bildes erstellen,",
      "die klein genug ist, und diese Kopie als",
      "Hintergrundbild verwenden. Ihre Datei bleibt dabei",
      "unver\344ndert.",
      "",
      "Soll Pelmora eine passende Kopie erstellen?"
  });
}

CString NotAnImageText() {
  return MessageText({
      "Die ausgew\344hlte Datei ist kein Bild, das Windows",
      "lesen kann. Der Anmeldebildschirm kann sie nicht",
      "anzeigen.",
      "",
      "W\344hlen Sie bitte ein anderes Bild aus."
  });
}

CString NoFittingCopyText(FittingCopyResult why) {
  const char* reason = "Windows konnte das Bild nicht als JPEG speichern.";
  if (why == FittingCopyResult::NothingFits) reason = "Auch verkleinert bleibt das Bild zu gro\337.";
  return MessageText({
      "Es konnte keine passende Kopie des Bildes erstellt",
      "werden.",
      reason,
      "",
      "Es wurde nichts ge\344ndert. W\344hlen Sie bitte ein",
      "anderes Bild aus."
  });
}
