#include "ShapeTexts.h"

#include "MessageText.h"

CString ShapeSetFailedText() {
  return MessageText({
      "Auf Bildschirmen anderer Form sehen Sie das",
      "Hintergrundbild gestreckt."
  });
}
