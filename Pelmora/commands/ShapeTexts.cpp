/*
 * Builds the note on shape files from two facts in the logon result: whether writing the set
 * failed, and which files of others still stand at shape names. Either may hold alone or both
 * together, and the text is assembled line by line to suit. ShapeSetNote decides what is said and
 * takes the naming of the files from StandingShapeLines.
 */
#include "ShapeTexts.h"

#include "MessageText.h"
#include "image/ShapeImages.h"

#include <vector>

// Expects at least one name: an empty list would take the plural branch and give a heading with no
// file under it.
std::vector<CString> StandingShapeLines(const std::vector<std::string>& standing) {
  if (standing.size() == 1) {
    return {"Passt die Datei", standing.front().c_str(), "zum Seitenverh\344ltnis des Bildschirms, zeigt der",
            "Anmeldebildschirm weiterhin diese Datei."};
  }
  std::vector<CString> lines{"Passt eine dieser Dateien zum Seitenverh\344ltnis des",
                             "Bildschirms, zeigt der Anmeldebildschirm weiterhin",
                             "diese Datei:"};
  for (const std::string& name : standing) lines.push_back(name.c_str());
  return lines;
}

// For example, a failed set with two standing files gives the four failure lines, three heading
// lines, the two names and, if there are more than two shape names, the closing pair on
// stretching.
CString ShapeSetNote(const logon::LogonResult& result) {
  const std::vector<std::string>& standing = result.shapeFilesStanding;
  if (!result.shapeSetFailed && standing.empty()) return CString();
  std::vector<CString> lines;
  if (result.shapeSetFailed) {
    lines = {"Die Bilder f\374r die einzelnen Seitenverh\344ltnisse des",
             "Bildschirms (background<B>x<H>.jpg) konnten nicht",
             "geschrieben werden.", ""};
  }
  if (standing.empty()) {
    // Only a failed set gets here, since the early return took the case with neither fact.
    lines.push_back("Weicht das Seitenverh\344ltnis des Bildschirms von dem");
    lines.push_back("des Bildes ab, zeigt der Anmeldebildschirm das");
    lines.push_back("Hintergrundbild gestreckt.");
    return MessageText(lines);
  }
  for (const CString& line : StandingShapeLines(standing)) lines.push_back(line);
  if (!result.shapeSetFailed) {
    // Left in place: someone else's file, and one of that name is kept already.
    const bool one = standing.size() == 1;
    lines.push_back(one ? "Sie stammt nicht von Pelmora und bleibt an ihrem"
                        : "Sie stammen nicht von Pelmora und bleiben an ihrem");
    lines.push_back(one ? "Platz, weil eine fr\374here Datei dieses Namens schon"
                        : "Platz, weil fr\374here Dateien dieser Namen schon");
    lines.push_back(one ? "gesichert ist." : "gesichert sind.");
  } else if (standing.size() < ShapeNames().size()) {
    // Left out when files stand at all the shape names, because no other shape remains to be
    // stretched.
    lines.push_back("Bei jedem anderen Seitenverh\344ltnis zeigt der");
    lines.push_back("Anmeldebildschirm das Hintergrundbild gestreckt.");
  }
  return MessageText(lines);
}
