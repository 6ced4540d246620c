/*
 * Turns the results of a command into German text. The detail functions each map an outcome to one
 * line without a full stop, and an empty string means there is nothing to add. ResultDetail picks
 * among the refusal, fitting, file step and read error texts. ResultText then joins the meaning of
 * the exit code, a detail and a note into the text of a box, where full stops and line breaks are
 * added. The functions keep no state, so they can be called in any order.
 */
#include "CliTexts.h"

#include "ExitCodes.h"
#include "MessageText.h"

#include <fw/RunFacts.h>

#include <cstdio>
#include <vector>

using logon::FileStep;
using logon::LogonResult;
using logon::Outcome;
using logon::Refusal;

namespace {

// The number is right-aligned in three columns, so 5 and 12 line up in the help box. The buffer
// holds 79 characters; a longer line is cut off there.
CString CodeLine(int code) {
  char line[80];
  std::snprintf(line, sizeof(line), "%3d  %s", code, ExitCodeMeaning(code));
  return line;
}

// The cases that only break give an empty text. NoFittingCopy, and Unreadable with an error
// number, are answered by ResultDetail before it comes here.
const char* RefusalDetail(Refusal refusal) {
  switch (refusal) {
    case Refusal::NameTooLong: return "Der Name der Datei ist zu lang";
    case Refusal::InBackgroundsFolder: return "Die Datei liegt schon im Ordner der Hintergrundbilder";
    // An octal escape ends after three digits at the latest, so the letter after \337 stays a
    // letter. A hexadecimal escape would also swallow following letters from a to f.
    case Refusal::ReservedName: return "Die Datei hei\337t wie das erste Hintergrundbild (Defaultxxx.jpg)";
    case Refusal::NotAJpeg: return "Die Datei ist ein Bild, aber kein JPEG; /fit erstellt eine JPEG-Kopie";
    case Refusal::NotAnImage: return "Die Datei ist kein Bild, das Windows lesen kann";
    case Refusal::TooLarge:
    case Refusal::NoFittingCopy:
    case Refusal::Unreadable:
    case Refusal::None: break;
  }
  return "";
}

const char* FittingDetail(FittingCopyResult why) {
  switch (why) {
    case FittingCopyResult::NothingFits: return "Auch verkleinert bleibt das Bild zu gro\337";
    case FittingCopyResult::EncodeFailed: return "Windows konnte das Bild nicht als JPEG speichern";
    case FittingCopyResult::Made:
    case FittingCopyResult::NotAnImage: break;
  }
  return "";
}

// FirstImageMissing has no words here, so for that step the box shows the meaning of the exit code
// without a detail.
const char* FileStepDetail(FileStep step) {
  switch (step) {
    case FileStep::CopyChosen: return "Die Kopie des Bildes kam nicht im Ordner der Hintergrundbilder an";
    case FileStep::KeepFirstImage: return "Das bisherige Bild konnte nicht als erstes Hintergrundbild gesichert werden";
    case FileStep::DeleteOldImage: return "Das bisherige Bild konnte nicht gel\366scht werden";
    case FileStep::ActivateCopy: return "Die Kopie konnte nicht zum Hintergrundbild gemacht werden";
    case FileStep::CopyPlaceholder: return "Die Datei dummy.jpg kam nicht im Ordner der Hintergrundbilder an";
    case FileStep::RestoreFirstImage: return "Das erste Hintergrundbild konnte nicht wiederhergestellt werden";
    case FileStep::FirstImageMissing:
    case FileStep::None: break;
  }
  return "";
}

// Windows' words for why the file could not be opened, with the number,
// which stays the same in every language.
CString ReadErrorDetail(DWORD error) {
  CString number;
  number.Format("(%lu)", static_cast<unsigned long>(error));
  const std::string words = fw::SystemErrorText(error);
  // With error 5 this gives the system's words followed by "(5)", or "Windows-Fehler (5)" when the
  // system has no words for it.
  return words.empty() ? CString("Windows-Fehler ") + number : CString(words) + " " + number;
}

}  // namespace

// These lines are padded but not wrapped, so each must be kept short by hand. The exit codes are
// listed one by one: a new code shows up here only when its CodeLine is added, while its wording
// comes from ExitCodeMeaning, as in ResultText.
CString CommandLineHelpText() {
  return MessageText({
      "Pelmora.exe /install <Datei> [/fit] [/noshapes] [/quiet]",
      "    das Bild als Hintergrundbild einsetzen",
      "Pelmora.exe /restore-first [/quiet]",
      "    das erste Hintergrundbild wiederherstellen",
      "Pelmora.exe /restore-stock [/quiet]",
      "    das Original Windows Hintergrundbild wiederherstellen",
      "Pelmora.exe /status [/quiet]",
      "    den Zustand als R\374ckgabewert und als eine Zeile melden",
      "Pelmora.exe /?",
      "    diese Hilfe",
      "",
      "/quiet: Es erscheint kein Fenster, auch keine Meldung.",
      "/q, /qn und /silent gelten wie /quiet.",
      "/fit: Ein zu gro\337es Bild oder eines, das kein JPEG ist,",
      "wird als passende JPEG-Kopie eingesetzt.",
      "/noshapes: Es werden keine Formbilder (background<B>x<H>.jpg)",
      "neben das Bild geschrieben.",
      "Einen Pfad mit Leerzeichen setzen Sie in Anf\374hrungszeichen:",
      "Pelmora.exe /install \"C:\\Eigene Bilder\\Firma.jpg\"",
      "Ein Neustart wird nie ausgel\366st. Ohne Befehl zeigt",
      "Pelmora seine Dialoge.",
      "",
      "R\374ckgabewerte:",
      CodeLine(kExitDone),
      CodeLine(kExitBadUse),
      CodeLine(kExitNotAdministrator),
      CodeLine(kExitImageTooLarge),
      CodeLine(kExitImageUnreadable),
      CodeLine(kExitImageNameUnusable),
      CodeLine(kExitNoFirstImage),
      CodeLine(kExitFileOperationFailed),
      CodeLine(kExitSwitchNotSet),
      CodeLine(kExitImageNotAJpeg),
      CodeLine(kExitStatusNoImage),
      CodeLine(kExitStatusCustomImage),
      CodeLine(kExitStatusStockImage),
      CodeLine(kExitDataFolderUnsafe),
      CodeLine(kExitBusy),
      CodeLine(kExitOtherWindows),
      CodeLine(kExitStoppedByError),
      "",
      "Jeder Aufruf steht als eine Zeile in",
      "C:\\ProgramData\\Bild Windows-Dovuzovaz ZORVAN\\Pelmora.log"
  });
}

// The reason is not wrapped: a long one stays on a single line, and the other lines are padded to
// its width.
CString BadUseText(const CString& reason) {
  return MessageText({
      reason,
      "",
      "Es wurde nichts ge\344ndert.",
      "\"Pelmora.exe /?\" zeigt die Befehle."
  });
}

// The order decides which text wins. The two refusals with a cause of their own come first, since
// RefusalDetail has no words for them; then refusals and failed steps; last the remarks on a
// command that was neither refused nor stopped at a file step.
CString ResultDetail(const LogonResult& result) {
  if (result.refusal == Refusal::NoFittingCopy) return FittingDetail(result.fitting);
  // Without an error number an unreadable file falls through to RefusalDetail, which gives an
  // empty text.
  if (result.refusal == Refusal::Unreadable && result.readError != 0) return ReadErrorDetail(result.readError);
  if (result.outcome == Outcome::Refused) return RefusalDetail(result.refusal);
  if (result.outcome == Outcome::FileStepFailed) return FileStepDetail(result.failedStep);
  // Stands before the placeholder remarks, so it is the one given if several of these flags are
  // set.
  if (result.alreadyActive) return "Das Bild ist schon das aktive Hintergrundbild; es wurde keine Datei ge\344ndert";
  if (result.placeholderMissing) return "Die Datei dummy.jpg fehlt im Datenordner";
  if (result.placeholderUnsafe) {
    return "Die Datei dummy.jpg im Datenordner wurde nicht verwendet: Andere Benutzer k\366nnten sie abgelegt oder "
           "ge\344ndert haben";
  }
  return "";
}

// On 32-bit Windows no switch program takes part, so switchProgram and notSafe are ignored there.
CString SwitchDetail(bool is32BitWindows, LPCSTR switchProgram, bool notSafe) {
  if (is32BitWindows) return "Der Wert konnte nicht in die Registrierung geschrieben werden";
  if (notSafe) {
    // The first piece must be a CString: two plain character pointers cannot be added.
    return CString("Das Hilfsprogramm ") + switchProgram +
           " wurde nicht gestartet: Andere Benutzer k\366nnten es abgelegt oder ge\344ndert haben";
  }
  return CString("Das Hilfsprogramm ") + switchProgram + " fehlt oder meldet einen Fehler";
}

// A stray entry is named before the folder's own state is looked at, so it is reported even when
// the folder itself is Trusted. With no stray entry, Missing and Trusted give an empty text.
CString DataFolderUnsafeDetail(fw::Trust trust, const std::string& strayEntry) {
  if (!strayEntry.empty()) return CString("Der Eintrag ") + strayEntry.c_str() + " im Datenordner stammt nicht von Pelmora";
  switch (trust) {
    case fw::Trust::Link: return "Der Datenordner verweist auf einen anderen Ort";
    case fw::Trust::ForeignOwner: return "Der Datenordner geh\366rt nicht SYSTEM oder den Administratoren";
    case fw::Trust::OthersMayWrite: return "Andere Benutzer d\374rfen Dateien im Datenordner \344ndern";
    case fw::Trust::Unknown: return "Die Rechte des Datenordners lassen sich nicht lesen";
    case fw::Trust::Missing:
    case fw::Trust::Trusted: break;
  }
  return "";
}

// Any value other than 1 is answered as the removal of the policy.
CString PolicyDetail(DWORD switchValue) {
  if (switchValue == 1) {
    return "Richtlinie UseOEMBackground nicht gesetzt; das Bild erscheint, bis ein Wechsel des Designs es ausblendet";
  }
  return "Richtlinie UseOEMBackground nicht entfernt; das Bild im Ordner der Hintergrundbilder bleibt sichtbar";
}

CString DoneDetail(CliCommand command) {
  switch (command) {
    case CliCommand::Install: return "Das Bild erscheint nach dem n\344chsten Neustart";
    case CliCommand::RestoreFirst: return "Das erste Hintergrundbild erscheint nach dem n\344chsten Neustart";
    case CliCommand::RestoreStock: return "Das Original Windows Hintergrundbild erscheint nach dem n\344chsten Neustart";
    case CliCommand::Status:
    case CliCommand::Help:
    case CliCommand::None: break;
  }
  return "";
}

// For 200000 bytes, 1920 by 1080 pixels and quality 90 the line reads "200000 Bytes, 1920x1080
// Pixel" and ends in 90. The format letters must match the argument types: %zu for size_t, %u for
// the two sides.
CString FittedCopyDetail(size_t bytes, fw::ImageSize size, int quality) {
  CString text;
  text.Format("Passende Kopie eingesetzt: %zu Bytes, %ux%u Pixel, Qualit\344t %d", bytes, size.width, size.height,
              quality);
  return text;
}

// The meaning is not wrapped, unlike the detail and the note.
CString ResultText(int exitCode, const CString& detail, const CString& note) {
  CString codeLine;
  codeLine.Format("R\374ckgabewert %d", exitCode);
  CString meaning = ExitCodeMeaning(exitCode);
  meaning += '.';
  // The detail and the note are single lines in the record; the box wraps them.
  std::vector<CString> lines{meaning};
  // The full stop is added before wrapping, so it counts towards the line width and cannot end up
  // beyond it.
  if (!detail.IsEmpty()) {
    for (const CString& line : WrappedLines(detail + ".")) lines.push_back(line);
  }
  // The blank line belongs to the note: without a note, only the one before the exit code remains.
  if (!note.IsEmpty()) {
    lines.push_back("");
    for (const CString& line : WrappedLines(note + ".")) lines.push_back(line);
  }
  lines.push_back("");
  lines.push_back(codeLine);
  // Padding comes last, because the common width is known only once all lines are there.
  return MessageText(lines);
}
