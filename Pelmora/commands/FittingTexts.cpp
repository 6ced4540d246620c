// The boxes of a fitting copy: for an image that is too large or no JPEG.
#include "CommandTexts.h"

#include "MessageText.h"

CString FittingCopyQuestionText() {
  return MessageText({
      "Pelmora kann eine Kopie des Bildes machen, die klein",
      "genug und nicht gr\366\337er als der Bildschirm ist, und",
      "diese Kopie als Hintergrundbild verwenden. Ihre Datei",
      "bleibt dabei unver\344ndert.",
      "",
      "Soll Pelmora eine passende Kopie machen?"
  });
}

CString NotAJpegQuestionText() {
  return MessageText({
      "Die ausgew\344hlte Datei ist kein JPEG-Bild, auch wenn",
      "ihr Name auf .jpg endet. Der Anmeldebildschirm",
      "zeigt nur JPEG-Bilder an.",
      "",
      "Pelmora kann eine JPEG-Kopie des Bildes machen, die",
      "klein genug ist, und diese Kopie als Hintergrundbild",
      "verwenden. Ihre Datei bleibt dabei unver\344ndert.",
      "",
      "Soll Pelmora eine passende Kopie machen?"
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
      "Es konnte keine passende Kopie des Bildes gemacht",
      "werden.",
      reason,
      "",
      "Es wurde nichts ge\344ndert. W\344hlen Sie bitte ein",
      "anderes Bild aus."
  });
}
