// " Original Windows Hintergrundbild wiederherstellen": the logon screen shows
// Windows' own image again. At the first change the active image is kept as
// the first image, with the placeholder in its place.
#include "PelmoraDlg.h"

#include "CommandTexts.h"
#include "storage/DataFolder.h"

void CPelmoraDlg::OnRestoreStock() {
  m_event = CommandEvent();
  m_event.command = CliCommand::RestoreStock;
  if (!TakeCommandLock()) return ReportCommandEvent();
  // Once the first image is saved there is no file work: nothing to hide.
  const bool keepFirstImage = m_nFirstImageSaved == 0;
  if (keepFirstImage) HideOtherButtons(IDC_RESTORE_STOCK);
  CString note;
  bool placeholderPlaced = false;
  // Called with the first image kept too: the command's own shape files go either way.
  if (KeepFirstImageAndPlacePlaceholder(note, placeholderPlaced)) {
    // While the switch stays 1 the logon screen shows the active image.
    FinishCommand(0, kStockPrompt, placeholderPlaced ? kShownPlaceholder : kShownFormerImage, note);
  }
  m_commandLock.Release();
  ReportCommandEvent();
  MatchRestoreButtons();
  ShowOtherButtons(IDC_RESTORE_STOCK);
}

bool CPelmoraDlg::KeepFirstImageAndPlacePlaceholder(CString& note, bool& placeholderPlaced) {
  logon::Session session = LogonSession();
  const bool hadActiveImage = m_nFirstImageSaved == 0;
  const logon::LogonResult result = logon::RestoreStockFiles(session);
  m_event.result = result;
  // Enabled as soon as the first image is kept, as the stock command always did.
  if (hadActiveImage && session.firstImageSaved == 1) EnableButton(IDC_RESTORE_FIRST, true);
  TakeOver(session);
  if (result.outcome == logon::Outcome::Done) {
    if (result.placeholderMissing) note = PlaceholderMissingText(kPlaceholderImage);
    if (result.placeholderUnsafe) note = PlaceholderUnsafeText(kPlaceholderImage);
    placeholderPlaced = result.placeholderPlaced;
    return true;
  }
  ReportFailure(result.failedStep == logon::FileStep::KeepFirstImage ? FirstImageNotKeptText()
                                                                      : PlaceholderNotArrivedText(result));
  return false;
}
