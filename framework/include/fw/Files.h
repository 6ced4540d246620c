// File-system facilities: the existence test and the size of a file.
#pragma once

#include <fw/String.h>
#include <fw/WinApi.h>

class CFileFind {
 public:
  CFileFind() = default;
  CFileFind(const CFileFind&) = delete;
  CFileFind& operator=(const CFileFind&) = delete;
  ~CFileFind() { Close(); }

  // Non-zero when a file or folder of exactly this path exists. A path
  // longer than MAX_PATH - 1 characters never exists for this test.
  BOOL FindFile(LPCSTR pstrName, DWORD dwUnused = 0);
  void Close();

 private:
  HANDLE m_hFind = INVALID_HANDLE_VALUE;
};

struct CFileStatus {
  ULONGLONG m_size = 0;
};

class CFile {
 public:
  enum OpenFlags : UINT { modeRead = 0x0000 };

  CFile() = default;
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;
  ~CFile() { Close(); }

  // Opens an existing file for reading; FALSE when it cannot be opened.
  BOOL Open(LPCSTR lpszFileName, UINT nOpenFlags, void* pError = nullptr);
  BOOL GetStatus(CFileStatus& rStatus) const;
  void Close();

 private:
  HANDLE m_hFile = INVALID_HANDLE_VALUE;
};
