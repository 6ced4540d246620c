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

  // IDOK when a file was chosen, IDCANCEL otherwise.
  INT_PTR DoModal();
  // The chosen file's full path, and its name with extension.
  CString GetPathName() const;
  CString GetFileName() const;

  OPENFILENAMEA m_ofn{};

 private:
  std::string m_filter;
  char m_file[MAX_PATH * 4] = {};
  CWnd* m_pParentWnd;
};
