#include "ShapeDetail.h"

namespace {
constexpr const char* kStretched = "Auf Bildschirmen anderer Form sehen Sie das Hintergrundbild gestreckt";
}  // namespace

CString ShapeRecordDetail(const logon::LogonResult& result, bool noShapes) {
  if (noShapes) return "Keine Formbilder geschrieben (/noshapes)";
  if (result.shapeSetFailed) return CString("Keine Formbilder geschrieben. ") + kStretched;
  CString detail;
  detail.Format("%d Formbilder geschrieben", result.shapeFilesWritten);
  if (result.shapeFilesLeftInPlace > 0) {
    CString left;
    left.Format("; fremde Formbilder an ihrem Platz gelassen: %d", result.shapeFilesLeftInPlace);
    detail += left;
  }
  return detail;
}

CString ShapeBoxDetail(const logon::LogonResult& result, const CString& doneDetail) {
  if (!result.shapeSetFailed) return doneDetail;
  return doneDetail + ". " + kStretched;
}
