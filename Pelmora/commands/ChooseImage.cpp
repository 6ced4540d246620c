// "Bild auswählen...": the user picks a JPEG file, which becomes the active
// image of the logon screen.
#include "PelmoraDlg.h"

#include "CommandTexts.h"
#include "storage/FileWait.h"
#include "storage/ShellFiles.h"
#include "storage/SystemPaths.h"

namespace {

// 244 KB: the most the logon screen of Windows 7 accepts.
constexpr ULONGLONG kSizeLimit = 249856;

// The name under which the first image is kept in the backgrounds folder;
// a chosen file of that name would be copied over it.
constexpr const char* kFirstImageCopyName = "Defaultxxx.jpg";

constexpr DWORD kPollMs = 100;
// The poll of the copy when there is no active image to replace, on 64-bit Windows.
constexpr DWORD kSlowPollMs = 1000;

}  // namespace

void CPelmoraDlg::OnChooseImage() {
  HideOtherButtons(IDC_CHOOSE_IMAGE);
  EnableButton(IDC_RESTORE_STOCK, PathExists(SystemPathFor(m_bIs32BitWindows, SystemPath::ActiveImage)));

  CString path;
  CString name;
  if (ChooseImageFile(path, name) && IsImageAcceptable(path, name) &&
      MessageBox(kConfirmText, kConfirmCaption, MB_YESNO | MB_ICONQUESTION) == IDYES && InstallImage(path, name)) {
    FinishCommand(1, kInstallPrompt);
  }
  ShowOtherButtons(IDC_CHOOSE_IMAGE);
}

bool CPelmoraDlg::ChooseImageFile(CString& path, CString& name) {
  CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFileDialogFilter, nullptr, 0, TRUE);
  dialog.m_ofn.lpstrTitle = kFileDialogTitle;
  if (dialog.DoModal() != IDOK) return false;
  path = dialog.GetPathName();
  name = dialog.GetFileName();
  return true;
}

// Everything that can be known to fail is refused before a file is touched.
bool CPelmoraDlg::IsImageAcceptable(const CString& path, const CString& name) {
  CFileStatus status;
  CFile file;
  const bool sizeRead = file.Open(path, CFile::modeRead, nullptr) && file.GetStatus(status);
  file.Close();
  if (!sizeRead) {
    MessageBox(UnreadableImageText(), kRefusalCaption, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  if (status.m_size > kSizeLimit) {
    MessageBox(kTooLargeText, kTooLargeCaption, MB_OK | MB_ICONINFORMATION);
    return false;
  }
  // The existence test cannot see a longer path: the copy would never be found.
  const CString copyTarget = SystemPathFor(m_bIs32BitWindows, SystemPath::BackgroundsFolderWithSeparator) + name;
  if (copyTarget.GetLength() > MAX_PATH - 1) {
    MessageBox(NameTooLongText(), kRefusalCaption, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // Copied onto itself and renamed, the user's file would be gone from its place.
  if (path.FolderPart().CompareNoCase(SystemPathFor(m_bIs32BitWindows, SystemPath::BackgroundsFolder)) == 0) {
    MessageBox(ImageInBackgroundsFolderText(SystemPathFor(true, SystemPath::BackgroundsFolder)), kRefusalCaption,
               MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  if (name.CompareNoCase(kFirstImageCopyName) == 0) {
    MessageBox(ReservedNameText(), kRefusalCaption, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  return true;
}

// The file work of a confirmed choice. The copy of the first image decides
// between keeping the active image (no copy yet) and discarding it; either
// way the active image makes room only once its successor is in the folder.
bool CPelmoraDlg::InstallImage(const CString& path, const CString& name) {
  LPCSTR activeImage = SystemPathFor(m_bIs32BitWindows, SystemPath::ActiveImage);
  LPCSTR firstImageCopy = SystemPathFor(m_bIs32BitWindows, SystemPath::FirstImageCopy);
  const CString copyTarget = SystemPathFor(m_bIs32BitWindows, SystemPath::BackgroundsFolderWithSeparator) + name;
  // A file named like the active image lands in its place by the copy itself.
  const bool copyIsActiveImage = copyTarget.CompareNoCase(activeImage) == 0;

  const bool activeExists = PathExists(activeImage);
  // The copy really there counts, not the remembered state: a copy that exists
  // is never overwritten, and a missing one is made anew from the active image.
  const bool firstImageSaved = PathExists(firstImageCopy);
  if (firstImageSaved != (m_nFirstImageSaved == 1)) {
    m_nFirstImageSaved = firstImageSaved ? 1 : 0;
    EnableButton(IDC_RESTORE_FIRST, firstImageSaved);
  }

  // The first change: the image shown until now is kept as the first image.
  if (!firstImageSaved && activeExists && !KeepActiveImageAsFirst()) return false;

  const DWORD copyPollMs = (firstImageSaved && !activeExists && !m_bIs32BitWindows) ? kSlowPollMs : kPollMs;
  if (!CopyFileIntoFolder(path, SystemPathFor(m_bIs32BitWindows, SystemPath::BackgroundsFolder)) ||
      !AwaitPath(copyTarget, true, copyPollMs)) {
    ReportFailure(CopyNotArrivedText());
    return false;
  }

  if (firstImageSaved && activeExists && !copyIsActiveImage) {
    // The former active image is discarded: the first image is kept already.
    if (!DeleteFileForGood(activeImage) || !AwaitPath(activeImage, false, kPollMs)) {
      DeleteFileForGood(copyTarget);
      ReportFailure(OldImageNotDeletedText());
      return false;
    }
  }
  if (!copyIsActiveImage && !RenameFile(copyTarget, activeImage)) {
    ReportFailure(ImageNotActivatedText());
    return false;
  }
  if (!firstImageSaved && !activeExists) EnableButton(IDC_RESTORE_STOCK, true);
  if (!AwaitPath(activeImage, true, kPollMs)) {
    ReportFailure(ImageNotActivatedText());
    return false;
  }
  return true;
}
