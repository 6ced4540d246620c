// " Original Windows Hintergrundbild wiederherstellen": the logon screen shows
// Windows' own image again. At the first change the active image is kept as
// the first image, with the placeholder in its place.
#include "PelmoraDlg.h"

#include "CommandTexts.h"
#include "storage/DataFolder.h"
#include "storage/FileWait.h"
#include "storage/ShellFiles.h"
#include "storage/SystemPaths.h"

namespace {
constexpr DWORD kPollMs = 100;
}

void CPelmoraDlg::OnRestoreStock() {
  // Once the first image is saved there is no file work: nothing to hide.
  const bool keepFirstImage = m_nFirstImageSaved == 0;
  if (keepFirstImage) HideOtherButtons(IDC_RESTORE_STOCK);
  if ((!keepFirstImage || KeepFirstImageAndPlacePlaceholder()) && FinishCommand(0, kStockPrompt)) {
    EnableButton(IDC_RESTORE_STOCK, false);
  }
  ShowOtherButtons(IDC_RESTORE_STOCK);
}

bool CPelmoraDlg::KeepFirstImageAndPlacePlaceholder() {
  LPCSTR activeImage = SystemPathFor(m_bIs32BitWindows, SystemPath::ActiveImage);
  LPCSTR firstImageCopy = SystemPathFor(m_bIs32BitWindows, SystemPath::FirstImageCopy);
  LPCSTR placeholder = SystemPathFor(m_bIs32BitWindows, SystemPath::PlaceholderInBackgrounds);
  if (!PathExists(activeImage)) return true;  // nothing to keep
  if (PathExists(firstImageCopy)) {
    // A first image kept before is never overwritten.
    m_nFirstImageSaved = 1;
    EnableButton(IDC_RESTORE_FIRST, true);
    return true;
  }
  if (!PathExists(kPlaceholderImage)) {
    MessageBox(PlaceholderMissingText(kPlaceholderImage), kFailureCaption, MB_OK | MB_ICONERROR);
    return false;
  }

  EnableButton(IDC_RESTORE_FIRST, true);
  if (!KeepActiveImageAsFirst()) return false;
  if (!CopyFileIntoFolder(kPlaceholderImage, SystemPathFor(m_bIs32BitWindows, SystemPath::BackgroundsFolder)) ||
      !AwaitPath(placeholder, true, kPollMs)) {
    ReportFailure(PlaceholderNotArrivedText());
    return false;
  }
  // While the switch is 0 the logon screen does not show this image; nothing waits for it.
  RenameFile(placeholder, activeImage);
  return true;
}
