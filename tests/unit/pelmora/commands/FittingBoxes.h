// The boxes for a chosen file the logon screen would not show as it is (too
// large, no JPEG), and those of a fitting copy, as the user reads them.
#pragma once

#include <fw/WinApi.h>

namespace commands {

// MB_ICONINFORMATION with the lone OK button, since MB_OK is 0. FittingWayOutTest expects it for
// kTooLargeText only.
constexpr UINT kInformation = 0x40;
// MB_ICONEXCLAMATION, again with OK alone, for the ways out that end without a copy, such as
// kNotAnImage.
constexpr UINT kExclamation = 0x30;
// Umlauts are single Windows-1252 bytes in octal, which stops after three digits; in hex, the "e"
// after \337 would be read as one more digit. The blanks padding the lines belong to the text.
constexpr const char* kTooLargeText =
    "Die Dateigr\366\337e des ausgew\344hlten Bildes ist zu gro\337!\n"
    "Die Dateigr\366\337e darf maximal 240 KB betragen.       \n"
    "                                                   \n"
    "W\344hlen Sie Bitte ein anderes Bild aus.             \n";

constexpr const char* kFittingCaption = "Passende Kopie...";
// Follows kTooLargeText once that is closed with OK. Yes leads on to kQuestionText, where No still
// leaves everything as it was.
constexpr const char* kFittingQuestion =
    "Stattdessen kann Pelmora eine Kopie des Bildes     \n"
    "erstellen, die klein genug und nicht gr\366\337er als der\n"
    "Bildschirm ist, und diese Kopie als Hintergrundbild\n"
    "verwenden. Ihre Datei bleibt dabei unver\344ndert.    \n"
    "                                                   \n"
    "Soll Pelmora eine passende Kopie erstellen?        \n";
// Asked at once, with no notice before it, when the content is a readable image of another kind,
// such as PNG, BMP or GIF.
constexpr const char* kNotAJpegQuestion =
    "Die ausgew\344hlte Datei enth\344lt ein Bild, aber kein \n"
    "JPEG-Bild. Der Anmeldebildschirm zeigt nur        \n"
    "JPEG-Bilder an.                                   \n"
    "                                                  \n"
    "Pelmora kann eine JPEG-Kopie des Bildes erstellen,\n"
    "die klein genug ist, und diese Kopie als          \n"
    "Hintergrundbild verwenden. Ihre Datei bleibt dabei\n"
    "unver\344ndert.                                      \n"
    "                                                  \n"
    "Soll Pelmora eine passende Kopie erstellen?       \n";
// Ends the command without offering a copy: plain text named .jpg, an empty file and a JPEG cut
// short all come here.
constexpr const char* kNotAnImage =
    "Die ausgew\344hlte Datei ist kein Bild, das Windows\n"
    "lesen kann. Der Anmeldebildschirm kann sie nicht\n"
    "anzeigen.                                       \n"
    "                                                \n"
    "W\344hlen Sie bitte ein anderes Bild aus.          \n";
// Differs from kNotEncoded in FittingTest.cpp only in the reason: here the image stays too large,
// there the encoder failed.
constexpr const char* kNothingFits =
    "Es konnte keine passende Kopie des Bildes erstellt\n"
    "werden.                                           \n"
    "Auch verkleinert bleibt das Bild zu gro\337.         \n"
    "                                                  \n"
    "Es wurde nichts ge\344ndert. W\344hlen Sie bitte ein    \n"
    "anderes Bild aus.                                 \n";

}  // namespace commands
