// "Erstes Hintergrundbild wiederherstellen": the image that was active before
// the first change becomes the active image again.
#include "PelmoraDlg.h"

#include "CommandTexts.h"
#include "storage/FileWait.h"
#include "storage/ShellFiles.h"
#include "storage/SystemPaths.h"

namespace {
constexpr DWORD kPollMs = 100;
}

void CPelmoraDlg::OnRestoreFirst() {
  HideOtherButtons(IDC_RESTORE_FIRST);
  bool restored = true;
  if (PathExists(SystemPathFor(m_bIs32BitWindows, SystemPath::ActiveImage))) {
    restored = PutFirstImageBack();
    if (restored) FinishCommand(1, kFirstPrompt);
  }
  ShowOtherButtons(IDC_RESTORE_FIRST);
  // After a failure the buttons follow the files that are there.
  if (restored) EnableButton(IDC_RESTORE_FIRST, false);
}

bool CPelmoraDlg::PutFirstImageBack() {
  LPCSTR activeImage = SystemPathFor(m_bIs32BitWindows, SystemPath::ActiveImage);
  LPCSTR firstImageCopy = SystemPathFor(m_bIs32BitWindows, SystemPath::FirstImageCopy);
  // Without its successor the active image must stay.
  if (!PathExists(firstImageCopy)) {
    ReportFailure(FirstImageMissingText());
    return false;
  }
  if (!DeleteFileForGood(activeImage) || !AwaitPath(activeImage, false, kPollMs)) {
    ReportFailure(OldImageNotDeletedText());
    return false;
  }
  m_nFirstImageSaved = 0;
  if (!RenameFile(firstImageCopy, activeImage) || !AwaitPath(activeImage, true, kPollMs)) {
    ReportFailure(FirstImageNotRestoredText());
    return false;
  }
  return true;
}
