// "Bild auswählen...": the user picks a JPEG file, which becomes the active
// image of the logon screen. A file that is too large or no JPEG can become
// a fitting copy first, when the user agrees; the copy is gone afterwards.
#include "PelmoraDlg.h"

#include "CommandTexts.h"
#include "ShapeTexts.h"
#include "cli/CliTexts.h"
#include "storage/FileWait.h"
#include "storage/SystemPaths.h"

void CPelmoraDlg::OnChooseImage() {
  m_event = CommandEvent();
  m_event.command = CliCommand::Install;
  HideOtherButtons(IDC_CHOOSE_IMAGE);
  EnableButton(IDC_RESTORE_STOCK, PathExists(SystemPathFor(m_bIs32BitWindows, SystemPath::ActiveImage)));

  CString path;
  logon::ChosenImage image;
  CFittingCopy copy;
  // The lock only while files change: not while the file dialog, a question
  // or a box waits for the user. What the question rested on is checked
  // again under it.
  const bool fileWork = ChooseImageFile(path) && IsImageAcceptable(path, image, copy) &&
                        MessageBox(kConfirmText, kConfirmCaption, MB_YESNO | MB_ICONQUESTION) == IDYES &&
                        TakeCommandLock() && IsStillAcceptable(path, image);
  if (fileWork && InstallImage(image)) {
    if (!copy.Content().empty()) m_event.fitted = FittedCopyDetail(copy.Bytes(), copy.Size(), copy.Quality());
    // Gone before the restart prompt: a restart started there ends the
    // program. On every other way the copy goes with this function.
    copy.Remove();
    // The shape files are made while the sweep runs, under the same lock;
    // a failure is the note after the switch.
    const logon::Session session = LogonSession();
    logon::LogonResult& installed = *m_event.result;
    FinishCommand(1, kInstallPrompt, kShownNewImage, CString(), [session, &image, &installed] {
      logon::InstallShapeFiles(session, image, installed);
      return ShapeSetNote(installed);
    });
  }
  m_commandLock.Release();
  ReportCommandEvent();
  // A way out before the file work leaves the stock button as the test
  // above set it and the first-image button as it was.
  if (fileWork) MatchRestoreButtons();
  ShowOtherButtons(IDC_CHOOSE_IMAGE);
}

bool CPelmoraDlg::ChooseImageFile(CString& path) {
  CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFileDialogFilter, nullptr, 0, TRUE);
  dialog.m_ofn.lpstrTitle = kFileDialogTitle;
  if (dialog.DoModal() != IDOK) return false;
  // Its ANSI form would name another file (a full-width backslash becomes
  // '\'), as on the command line.
  if (!dialog.PathFitsCodePage()) {
    MessageBox(NameNotInCodePageText(), kRefusalCaption, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  path = dialog.GetPathName();
  m_event.file = path;
  return true;
}

bool CPelmoraDlg::IsImageAcceptable(LPCSTR path, logon::ChosenImage& image, CFittingCopy& copy) {
  const logon::LogonResult checked = logon::CheckChosenImage(LogonSession(), path, image);
  switch (checked.refusal) {
    case logon::Refusal::None:
      return true;
    case logon::Refusal::TooLarge:
      MessageBox(kTooLargeText, kTooLargeCaption, MB_OK | MB_ICONINFORMATION);
      return MessageBox(FittingCopyQuestionText(), kFittingCopyCaption, MB_YESNO | MB_ICONQUESTION) == IDYES &&
             AcceptFittingCopy(path, image, copy);
    case logon::Refusal::NotAJpeg:
      return MessageBox(NotAJpegQuestionText(), kFittingCopyCaption, MB_YESNO | MB_ICONQUESTION) == IDYES &&
             AcceptFittingCopy(path, image, copy);
    default:
      TellRefusal(checked);
      return false;
  }
}

bool CPelmoraDlg::IsStillAcceptable(LPCSTR path, logon::ChosenImage& image) {
  const logon::LogonResult checked = logon::RecheckChosenImage(LogonSession(), path, image);
  if (checked.outcome == logon::Outcome::Done) return true;
  m_commandLock.Release();
  TellRefusal(checked);
  return false;
}

bool CPelmoraDlg::AcceptFittingCopy(LPCSTR path, logon::ChosenImage& image, CFittingCopy& copy) {
  const logon::LogonResult made = logon::MakeFittingImage(LogonSession(), path, copy, image);
  if (made.outcome == logon::Outcome::Done) return true;
  TellRefusal(made);
  return false;
}

void CPelmoraDlg::TellRefusal(const logon::LogonResult& refused) {
  m_event.result = refused;
  switch (refused.refusal) {
    case logon::Refusal::NameTooLong:
      MessageBox(NameTooLongText(), kRefusalCaption, MB_OK | MB_ICONEXCLAMATION);
      break;
    case logon::Refusal::InBackgroundsFolder:
      // The System32 form is the one the user finds in Explorer, on both kinds of Windows.
      MessageBox(ImageInBackgroundsFolderText(SystemPathFor(true, SystemPath::BackgroundsFolder)), kRefusalCaption,
                 MB_OK | MB_ICONEXCLAMATION);
      break;
    case logon::Refusal::ReservedName:
      MessageBox(ReservedNameText(), kRefusalCaption, MB_OK | MB_ICONEXCLAMATION);
      break;
    case logon::Refusal::NotAnImage:
      MessageBox(NotAnImageText(), kRefusalCaption, MB_OK | MB_ICONEXCLAMATION);
      break;
    case logon::Refusal::NoFittingCopy:
      MessageBox(NoFittingCopyText(refused.fitting), kRefusalCaption, MB_OK | MB_ICONEXCLAMATION);
      break;
    default:
      MessageBox(UnreadableImageText(), kRefusalCaption, MB_OK | MB_ICONEXCLAMATION);
      break;
  }
}

bool CPelmoraDlg::InstallImage(const logon::ChosenImage& image) {
  logon::Session session = LogonSession();
  session.writeShapeFiles = false;
  const logon::LogonResult result = logon::InstallImageFiles(session, image);
  TakeOver(session);
  m_event.result = result;
  switch (result.failedStep) {
    case logon::FileStep::None:
      return true;
    case logon::FileStep::CopyChosen:
      ReportFailure(CopyNotArrivedText());
      break;
    case logon::FileStep::KeepFirstImage:
      ReportFailure(FirstImageNotKeptText());
      break;
    case logon::FileStep::DeleteOldImage:
      ReportFailure(OldImageNotDeletedText());
      break;
    default:
      ReportFailure(result.formerImageRemoved ? ImageNotActivatedAfterRemovalText(result) : ImageNotActivatedText());
      break;
  }
  return false;
}
