// The data folder is trusted only when only administrators can change it:
// an ordinary user may create folders in C:\ProgramData, and the elevated
// program starts the switch programs there and writes its files there.
#pragma once

#include <fw/Security.h>

enum class DataFolderState {
  Missing,  // no data folder: no state file, no record, no switch program
  Trusted,  // no link, a trusted owner, nobody else may change it
  Unsafe,   // exists, but someone else could have put or changed what is in it
};

// Checks the data folder once for a run and, when it is trusted, holds it
// open until this object ends, so that it cannot be swapped after the check.
// One at a time; CheckedDataFolder() answers from it while it lives.
class CDataFolderCheck {
 public:
  CDataFolderCheck();
  ~CDataFolderCheck();
  CDataFolderCheck(const CDataFolderCheck&) = delete;
  CDataFolderCheck& operator=(const CDataFolderCheck&) = delete;

  DataFolderState State() const { return m_state; }
  fw::Trust Trust() const { return m_trust; }

 private:
  fw::CHeldFolder m_folder;
  fw::Trust m_trust;
  DataFolderState m_state;
};

// The state the run's check found; without a check under way, one made now.
DataFolderState CheckedDataFolder();
// Why: what the check found (fw::Trust).
fw::Trust CheckedDataFolderTrust();

// A file of the data folder may be read or started: the folder is trusted,
// and the file is no link and nobody else may change it. False when it is missing.
bool IsDataFileTrusted(LPCSTR path);
