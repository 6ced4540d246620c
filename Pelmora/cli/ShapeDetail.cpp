#include "ShapeDetail.h"

#include "image/ShapeImages.h"

namespace {

constexpr const char* kStretched =
    "Weicht das Seitenverh\344ltnis des Bildschirms von dem des Bildes ab, zeigt der Anmeldebildschirm das "
    "Hintergrundbild gestreckt";

// What the screens show where a file other than the run's own stands at a
// shape name, or where none stands after a failed set; empty when the set is
// complete, and with no set (/noshapes) when no file stands.
CString ShapeConsequence(const logon::LogonResult& result, bool noShapes) {
  const std::vector<std::string>& standing = result.shapeFilesStanding;
  if (standing.empty()) return result.shapeSetFailed ? kStretched : "";
  CString names;
  for (size_t i = 0; i < standing.size(); ++i) {
    if (i > 0) names += i + 1 == standing.size() ? " oder " : ", ";
    names += standing[i].c_str();
  }
  CString consequence =
      CString("Passt ") + names + " zum Seitenverh\344ltnis des Bildschirms, zeigt der Anmeldebildschirm weiterhin diese Datei";
  if ((result.shapeSetFailed || noShapes) && standing.size() < ShapeNames().size()) {
    consequence += "; bei jedem anderen Seitenverh\344ltnis zeigt er das Hintergrundbild gestreckt";
  }
  return consequence;
}

}  // namespace

CString ShapeRecordDetail(const logon::LogonResult& result, bool noShapes) {
  const CString consequence = ShapeConsequence(result, noShapes);
  if (noShapes) {
    const CString none = "Keine Formbilder geschrieben (/noshapes)";
    return consequence.IsEmpty() ? none : none + ". " + consequence;
  }
  if (result.shapeSetFailed) return CString("Keine Formbilder geschrieben. ") + consequence;
  CString detail;
  detail.Format("%d Formbilder geschrieben", result.shapeFilesWritten);
  if (result.shapeFilesLeftInPlace > 0) {
    CString left;
    left.Format("; fremde Formbilder an ihrem Platz gelassen: %d", result.shapeFilesLeftInPlace);
    detail += left;
  }
  if (!consequence.IsEmpty()) detail += CString(". ") + consequence;
  return detail;
}

CString ShapeBoxDetail(const logon::LogonResult& result, const CString& doneDetail, bool noShapes) {
  const CString consequence = ShapeConsequence(result, noShapes);
  if (consequence.IsEmpty()) return doneDetail;
  return doneDetail + ". " + consequence;
}
