/*
 * Gives each exit code its German meaning from one table and its weight from a separate switch. A
 * new code has to be considered in both: left out, its meaning is empty and it weighs as Refused.
 */
#include "ExitCodes.h"

namespace {

struct Meaning {
  int code;
  const char* text;
};

// Searched by code, so the order of the entries is free; \337 is the ß of Windows-1252, written in
// octal.
constexpr Meaning kMeanings[] = {
    {kExitDone, "Erledigt"},
    {kExitBadUse, "Befehlszeile fehlerhaft"},
    {kExitNotAdministrator, "Nicht als Administrator gestartet"},
    {kExitImageTooLarge, "Bild zu gro\337"},
    {kExitImageUnreadable, "Bilddatei fehlt oder ist nicht lesbar"},
    {kExitImageNameUnusable, "Name der Bilddatei nicht verwendbar"},
    {kExitNoFirstImage, "Kein erstes Hintergrundbild gesichert"},
    {kExitFileOperationFailed, "Dateioperation fehlgeschlagen"},
    {kExitSwitchNotSet, "OEMBackground oder Richtlinie nicht gesetzt"},
    {kExitImageNotAJpeg, "Bild ist kein JPEG (oder gar kein Bild)"},
    {kExitStatusNoImage, "Kein eigenes Hintergrundbild vorhanden"},
    {kExitStatusCustomImage, "Eigenes Hintergrundbild aktiv"},
    {kExitStatusStockImage, "Original Windows Hintergrundbild aktiv"},
    {kExitDataFolderUnsafe, "Datenordner nicht sicher"},
    {kExitBusy, "Ein anderer Pelmora-Aufruf arbeitet gerade"},
    {kExitOtherWindows, "Bild bereit, von diesem Windows nicht angezeigt"},
    {kExitStoppedByError, "Befehl unerwartet abgebrochen"},
};

}  // namespace

const char* ExitCodeMeaning(int code) {
  for (const Meaning& meaning : kMeanings) {
    if (meaning.code == code) return meaning.text;
  }
  // An unlisted code gives an empty text, not null; RunColumns then writes it as "-".
  return "";
}

ExitCodeKind KindOfExitCode(int code) {
  switch (code) {
    case kExitDone:
    case kExitStatusNoImage:
    case kExitStatusCustomImage:
    case kExitStatusStockImage:
      return ExitCodeKind::Done;
    // Windows' calls failed, or the machine needs an administrator's hand.
    case kExitNotAdministrator:
    case kExitFileOperationFailed:
    case kExitSwitchNotSet:
    case kExitDataFolderUnsafe:
    case kExitStoppedByError:
      return ExitCodeKind::Failed;
    // Also takes kExitOtherWindows: its files are in place, yet the event is a warning, as this
    // Windows will not show the image.
    default:
      break;
  }
  return ExitCodeKind::Refused;
}
