// What the program's arguments ask for. Without arguments the program shows
// its dialogs; with them it runs one command and ends with an exit code.
#pragma once

#include <fw/Afx.h>

enum class CliCommand { None, Install, RestoreFirst, RestoreStock, Status, Help };

class CPelmoraCommandLineInfo : public CCommandLineInfo {
 public:
  void ParseParam(LPCSTR pszParam, BOOL bFlag, BOOL bLast) override;

  // True once any argument came: the dialogs are not shown then.
  bool HasArguments() const { return m_bHasArguments; }
  // Empty when the arguments make one valid command; otherwise what is wrong
  // with them, one German sentence. Nothing may be changed then.
  const CString& BadUse() const { return m_strBadUse; }

  CliCommand m_command = CliCommand::None;
  CString m_strFile;     // /install's image, as given
  bool m_bQuiet = false; // no window at all
  bool m_bFit = false;   // /install: an image too large or no JPEG goes in as a fitting copy
  bool m_bNoShapes = false;  // /install: no shape files beside the image
  // /restore-first: where no first image is kept, Windows' own image instead
  // (the package's removal)
  bool m_bOrStock = false;

 private:
  void SetCommand(CliCommand command, LPCSTR pszParam);
  void Refuse(const CString& reason);

  bool m_bHasArguments = false;
  bool m_bFileExpected = false;
  CString m_strBadUse;
};
