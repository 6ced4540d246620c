#include "CommandLineInfo.h"

#include <fw/RunFacts.h>

#include <cstring>

namespace {

struct Switch {
  const char* name;
  CliCommand command;
};

constexpr Switch kCommands[] = {
    {"install", CliCommand::Install},
    {"restore-first", CliCommand::RestoreFirst},
    {"restore-stock", CliCommand::RestoreStock},
    {"status", CliCommand::Status},
    {"?", CliCommand::Help},
};

// /q, /qn and /silent as msiexec and setup programs take them: a start-up
// script written with those habits must not end at a box nobody sees.
constexpr const char* kQuietNames[] = {"quiet", "q", "qn", "silent"};
constexpr const char* kFit = "fit";
constexpr const char* kNoShapes = "noshapes";
constexpr const char* kOrStock = "or-stock";

}  // namespace

void CPelmoraCommandLineInfo::ParseParam(LPCSTR pszParam, BOOL bFlag, BOOL bLast) {
  // Arguments that are not what was given are no command, however they read.
  if (!m_bHasArguments && !fw::CommandLineFitsCodePage()) {
    Refuse("Die Befehlszeile enth\344lt ein Zeichen au\337erhalb des ANSI-Zeichensatzes; Windows h\344tte es "
           "durch ein anderes ersetzt.");
  }
  m_bHasArguments = true;

  if (bFlag) {
    // The file follows /install directly: a switch in its place is bad use,
    // even when a file comes later.
    if (m_bFileExpected) {
      Refuse(CString("Nach /install muss der Name der Bilddatei folgen, nicht /") + pszParam + ".");
      m_bFileExpected = false;
    }
    const CString name(pszParam);
    bool quiet = false;
    for (const char* quietName : kQuietNames) quiet = quiet || name.CompareNoCase(quietName) == 0;
    if (quiet) {
      m_bQuiet = true;
    } else if (name.CompareNoCase(kFit) == 0) {
      m_bFit = true;
    } else if (name.CompareNoCase(kNoShapes) == 0) {
      m_bNoShapes = true;
    } else if (name.CompareNoCase(kOrStock) == 0) {
      m_bOrStock = true;
    } else {
      bool known = false;
      for (const Switch& command : kCommands) {
        if (name.CompareNoCase(command.name) == 0) {
          SetCommand(command.command, pszParam);
          known = true;
        }
      }
      if (!known) Refuse(CString("Unbekannter Schalter: /") + pszParam);
    }
  } else if (m_bFileExpected && *pszParam != '\0') {
    m_strFile = pszParam;
    m_bFileExpected = false;
  } else if (m_bFileExpected) {
    Refuse("Nach /install fehlt der Name der Bilddatei.");
    m_bFileExpected = false;
  } else {
    Refuse(CString("\334berz\344hliges Argument: ") + pszParam);
  }

  if (bLast) {
    if (m_bFileExpected) Refuse("Nach /install fehlt der Name der Bilddatei.");
    if (m_command == CliCommand::None) Refuse("Es fehlt ein Befehl.");
    if (m_bFit && m_command != CliCommand::Install) Refuse("/fit gibt es nur zusammen mit /install.");
    if (m_bNoShapes && m_command != CliCommand::Install) Refuse("/noshapes gibt es nur zusammen mit /install.");
    if (m_bOrStock && m_command != CliCommand::RestoreFirst) {
      Refuse("/or-stock gibt es nur zusammen mit /restore-first.");
    }
  }
}

void CPelmoraCommandLineInfo::SetCommand(CliCommand command, LPCSTR pszParam) {
  if (m_command != CliCommand::None) {
    Refuse(CString("Nur ein Befehl ist erlaubt: /") + pszParam + " ist zu viel.");
    return;
  }
  m_command = command;
  m_bFileExpected = command == CliCommand::Install;
}

// The first fault found is the one reported.
void CPelmoraCommandLineInfo::Refuse(const CString& reason) {
  if (m_strBadUse.IsEmpty()) m_strBadUse = reason;
}
