#include <fw/App.h>
#include <fw/FileDialog.h>

#include <algorithm>
#include <cstring>

CFileDialog::CFileDialog(BOOL, LPCSTR lpszDefExt, LPCSTR lpszFileName, DWORD dwFlags, LPCSTR lpszFilter,
                         CWnd* pParentWnd, DWORD, BOOL)
    : m_pParentWnd(pParentWnd) {
  if (lpszFilter) {
    // "a|b|c|d" becomes "a\0b\0c\0d\0\0", the form the dialog reads.
    m_filter = lpszFilter;
    std::replace(m_filter.begin(), m_filter.end(), '|', '\0');
    m_filter.push_back('\0');
  }
  if (lpszFileName) std::strncpy(m_file, lpszFileName, sizeof(m_file) - 1);
  m_ofn.lStructSize = sizeof(m_ofn);
  m_ofn.lpstrFilter = m_filter.empty() ? nullptr : m_filter.data();
  m_ofn.nFilterIndex = 1;
  m_ofn.lpstrFile = m_file;
  m_ofn.nMaxFile = sizeof(m_file);
  m_ofn.lpstrDefExt = lpszDefExt;
  m_ofn.Flags = dwFlags | OFN_EXPLORER | OFN_ENABLESIZING;
}

INT_PTR CFileDialog::DoModal() {
  // With no parent the dialog is modal over the main window.
  CWnd* owner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
  m_ofn.hwndOwner = owner ? owner->m_hWnd : nullptr;
  return ::GetOpenFileNameA(&m_ofn) ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const { return CString(m_file); }

CString CFileDialog::GetFileName() const {
  const char* lastSeparator = std::strrchr(m_file, '\\');
  return CString(lastSeparator ? lastSeparator + 1 : m_file);
}
