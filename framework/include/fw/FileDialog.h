// The open-file dialog.
#pragma once

#include <fw/String.h>
#include <fw/Wnd.h>

#include <string>

class CFileDialog {
 public:
  // lpszFilter holds "description|pattern" pairs separated by '|'.
  CFileDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt = nullptr, LPCSTR lpszFileName = nullptr,
              DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR lpszFilter = nullptr,
              CWnd* pParentWnd = nullptr, DWORD dwSize = 0, BOOL bVistaStyle = TRUE);
  CFileDialog(const CFileDialog&) = delete;
  CFileDialog& operator=(const CFileDialog&) = delete;

  // IDOK when a file was chosen, IDCANCEL otherwise. The dialog is the wide
  // one: it hands out the name as the user chose it, never a look-alike.
  INT_PTR DoModal();
  // False after IDOK when the chosen path holds a character that the ANSI
  // code page has no place for (fw::ExactAnsi): its ANSI form would name
  // another file. The path and name are empty then.
  bool PathFitsCodePage() const { return m_bPathFitsCodePage; }
  // The chosen file's full path, and its name with extension.
  CString GetPathName() const;
  CString GetFileName() const;

  // Filter, flags, title and default extension as the "A" structure holds
  // them; DoModal hands them on to the wide dialog.
  OPENFILENAMEA m_ofn{};

 private:
  std::string m_filter;
  std::string m_fileName;  // the initial name, then the chosen path
  bool m_bPathFitsCodePage = true;
  CWnd* m_pParentWnd;
};
