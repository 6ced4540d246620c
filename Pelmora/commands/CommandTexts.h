// The prompts and messages of the three commands. Every line of a message
// box is padded with spaces to a fixed width and ends with a line feed.
#pragma once

#include "image/FittingCopy.h"
#include "logon/LogonResult.h"
#include "logon/ShownAtLogon.h"

#include <fw/String.h>

constexpr const char* kRestartCaption = "Neustart...";
constexpr const char* kTooLargeCaption = "Hinweis...";
constexpr const char* kConfirmCaption = "Hintergrundbild \374bernehmen...";
constexpr const char* kRefusalCaption = "Hinweis...";
constexpr const char* kFailureCaption = "Fehler...";
constexpr const char* kNoteCaption = "Hinweis...";

constexpr const char* kFileDialogTitle = "Hintergrundbild ausw\344hlen...";
constexpr const char* kFileDialogFilter = "Bild-Dateien (*.jpg)|*.jpg";

// The restart prompts of the three commands.
constexpr const char* kInstallPrompt =
    "Um die Einstellungen zu \374bernehmen,             \n"
    "m\374ssen Sie den Computer jetzt neu starten.      \n"
    "                                                \n"
    "Falls Sie den Computer jetzt nicht neu starten, \n"
    "wird das Hintergrundbild beim n\344chsten Start    \n"
    "ge\344ndert.                                       \n"
    "                                                \n"
    "Wollen Sie den Computer jetzt neu starten? \n";
constexpr const char* kStockPrompt =
    "Das Original Windows Hintergrundbild wurde         \n"
    "wiederhergestellt.                                 \n"
    "Um die Einstellungen zu \374bernehmen,                \n"
    "m\374ssen Sie den Computer jetzt neu starten.         \n"
    "                                                   \n"
    "Falls Sie den Computer jetzt nicht neu starten,    \n"
    "wird das Hintergrundbild beim n\344chsten Start       \n"
    "ge\344ndert.                                          \n"
    "                                                   \n"
    "Wollen Sie den Computer jetzt neu starten?         \n";
constexpr const char* kFirstPrompt =
    "Das erste Hintergrundbild wurde wiederhergestellt. \n"
    "                                                   \n"
    "Um die Einstellungen zu \374bernehmen,                \n"
    "m\374ssen Sie den Computer jetzt neu starten.         \n"
    "                                                   \n"
    "Falls Sie den Computer jetzt nicht neu starten,    \n"
    "wird das Hintergrundbild beim n\344chsten Start       \n"
    "ge\344ndert.                                          \n"
    "                                                   \n"
    "Wollen Sie den Computer jetzt neu starten?         \n";
// Installing a chosen image: the size limit and the question.
constexpr const char* kTooLargeText =
    "Die Dateigr\366\337e des ausgew\344hlten Bildes ist zu gro\337!\n"
    "Die Dateigr\366\337e darf maximal 240 KB betragen.       \n"
    "                                                   \n"
    "W\344hlen Sie Bitte ein anderes Bild aus.             \n";
constexpr const char* kConfirmText =
    "Wollen Sie dieses Bild als Hintergrundbild \n"
    "\374bernehmen?                                \n";

// A fitting copy: the question after the too-large message, the offer for
// an image that is no JPEG, and why none could be made.
constexpr const char* kFittingCopyCaption = "Passende Kopie...";
CString FittingCopyQuestionText();
CString NotAJpegQuestionText();
CString NoFittingCopyText(FittingCopyResult why);

// Why a chosen file is refused before anything is changed.
CString UnreadableImageText();
CString NotAnImageText();
CString NameTooLongText();
// Its path holds a character the ANSI code page has no place for.
CString NameNotInCodePageText();
CString ImageInBackgroundsFolderText(LPCSTR backgroundsFolder);
CString ReservedNameText();
// Restore-stock went on without the placeholder (caption "Hinweis..."):
// missing from the data folder, or there but not safe to use.
CString PlaceholderMissingText(LPCSTR placeholder);
CString PlaceholderUnsafeText(LPCSTR placeholder);

// What did not happen when a command stopped half-way. Each says what the
// logon-background folder holds now.
CString CopyNotArrivedText();
CString FirstImageNotKeptText();
CString OldImageNotDeletedText();
CString ImageNotActivatedText();
// These three say what the logon screen shows as the result left it: the
// image before where it is back, else a shape file that stands (while the
// switch is 1), else the stock image.
CString ImageNotActivatedAfterRemovalText(const logon::LogonResult& result);
CString PlaceholderNotArrivedText(const logon::LogonResult& result);
CString FirstImageMissingText();
CString FirstImageNotRestoredText(const logon::LogonResult& result);

// What the logon screen shows when a switch could not be set, as the end of
// "Beim nächsten Start zeigt der Anmeldebildschirm ...".
constexpr const char* kShownNewImage = "das neue Hintergrundbild.";
constexpr const char* kShownFirstImage = "das erste Hintergrundbild.";
constexpr const char* kShownPlaceholder = "das Platzhalterbild dummy.jpg.";
constexpr const char* kShownFormerImage = "weiterhin das bisherige Hintergrundbild.";
constexpr const char* kShownStockImage = "das Original Windows Hintergrundbild.";
// The end of that sentence for what the logon screen will show: the
// command's own kShown text where it shows the image in place, Windows' own,
// or the file that stands in front of the image, by name.
CString ShownText(const logon::LogonScreenImage& shown, LPCSTR commandImage);

// The background switch could not be set; the files are changed already.
// `shown` is one of the kShown texts.
CString SwitchNotWrittenText(LPCSTR shown);
CString SwitchProgramFailedText(LPCSTR switchProgram, LPCSTR shown);
// The switch program is there, but was not started: not safe to use.
CString SwitchProgramUnsafeText(LPCSTR switchProgram, LPCSTR shown);
// Yes was answered, but the restart did not start.
CString RestartFailedText();
