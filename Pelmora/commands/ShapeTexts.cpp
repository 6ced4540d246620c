#include "ShapeTexts.h"

#include "MessageText.h"
#include "image/ShapeImages.h"

#include <vector>

std::vector<CString> StandingShapeLines(const std::vector<std::string>& standing) {
  if (standing.size() == 1) {
    return {"Wo die Datei", standing.front().c_str(), "zur Form des Bildschirms passt, zeigt der",
            "Anmeldebildschirm weiterhin ihr Bild."};
  }
  std::vector<CString> lines{"Wo eine dieser Dateien zur Form des Bildschirms",
                             "passt, zeigt der Anmeldebildschirm weiterhin ihr Bild:"};
  for (const std::string& name : standing) lines.push_back(name.c_str());
  return lines;
}

CString ShapeSetNote(const logon::LogonResult& result) {
  const std::vector<std::string>& standing = result.shapeFilesStanding;
  if (!result.shapeSetFailed && standing.empty()) return CString();
  if (standing.empty()) {
    return MessageText({
        "Auf Bildschirmen anderer Form sehen Sie das",
        "Hintergrundbild gestreckt."
    });
  }
  std::vector<CString> lines = StandingShapeLines(standing);
  if (!result.shapeSetFailed) {
    // Left in place: someone else's file, and one of that name is kept already.
    const bool one = standing.size() == 1;
    lines.push_back(one ? "Sie stammt nicht von diesem Programm und bleibt"
                        : "Sie stammen nicht von diesem Programm und bleiben");
    lines.push_back(one ? "an ihrem Platz, weil eine fr\374here Datei dieses"
                        : "an ihrem Platz, weil fr\374here Dateien dieser Namen");
    lines.push_back(one ? "Namens schon gesichert ist." : "schon gesichert sind.");
  } else if (standing.size() < ShapeNames().size()) {
    lines.push_back("Auf Bildschirmen anderer Form sehen Sie das");
    lines.push_back("Hintergrundbild gestreckt.");
  }
  return MessageText(lines);
}
