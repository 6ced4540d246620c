// Running Pelmora on the simulated machine: the scripted user of its two
// dialogs, and a look at the main dialog's members.
#pragma once

#include "PelmoraDlg.h"

#include <sim/Machine.h>

#include <functional>
#include <string>

struct PelmoraDlgProbe {
  static const CPelmoraDlg& Of(const sim::DialogUser& user) { return *static_cast<const CPelmoraDlg*>(user.Object()); }
  static int FirstImageSaved(const sim::DialogUser& user) { return Of(user).m_nFirstImageSaved; }
  static bool Is32BitWindows(const sim::DialogUser& user) { return Of(user).m_bIs32BitWindows; }
};

inline const char* kNoticeCaption = "Hinweis...";
inline const char* kMainCaption = "Pelmora";

// The user ticks "Ich habe die Hinweise gelesen." and presses "Weiter...".
inline void AcknowledgeNotice(sim::DialogUser& notice) {
  notice.Click(IDC_NOTICE_READ);
  notice.Click(IDOK);
}

// Scripts a whole start: the notice acknowledged, then `inMain` in the main
// dialog, then "Beenden".
inline void ScriptAcknowledgedStart(sim::Machine& machine, std::function<void(sim::DialogUser&)> inMain) {
  machine.OnDialog(kNoticeCaption, AcknowledgeNotice);
  machine.OnDialog(kMainCaption, [inMain](sim::DialogUser& main) {
    inMain(main);
    main.Click(IDOK);
  });
}
