/*
 * Wraps a file search and a read-only file, each owning one Windows handle. INVALID_HANDLE_VALUE
 * means closed, so Close may be repeated, and opening again first releases the old handle.
 */
#include <fw/Files.h>

#include <cstring>

BOOL CFileFind::FindFile(LPCSTR pstrName, DWORD) {
  Close();
  // The longest name taken has 259 characters, MAX_PATH less the closing null.
  if (pstrName == nullptr || std::strlen(pstrName) >= MAX_PATH) return FALSE;
  WIN32_FIND_DATAA data;
  m_hFind = ::FindFirstFileA(pstrName, &data);
  return m_hFind != INVALID_HANDLE_VALUE;
}

void CFileFind::Close() {
  if (m_hFind != INVALID_HANDLE_VALUE) ::FindClose(m_hFind);
  m_hFind = INVALID_HANDLE_VALUE;
}

BOOL CFile::Open(LPCSTR lpszFileName, UINT, void*) {
  Close();
  // The caller's open flags are ignored; sharing for writing admits files that another program is
  // still writing.
  m_hFile = ::CreateFileA(lpszFileName, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
  return m_hFile != INVALID_HANDLE_VALUE;
}

BOOL CFile::GetStatus(CFileStatus& rStatus) const {
  LARGE_INTEGER size;
  if (m_hFile == INVALID_HANDLE_VALUE || !::GetFileSizeEx(m_hFile, &size)) return FALSE;
  rStatus.m_size = static_cast<ULONGLONG>(size.QuadPart);
  return TRUE;
}

void CFile::Close() {
  if (m_hFile != INVALID_HANDLE_VALUE) ::CloseHandle(m_hFile);
  m_hFile = INVALID_HANDLE_VALUE;
}
