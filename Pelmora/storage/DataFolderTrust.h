// The data folder is trusted only when only administrators can change it:
// an ordinary user may create folders in C:\ProgramData, and the elevated
// program starts the switch programs there and writes its files there.
#pragma once

#include <fw/Security.h>

#include <string>

enum class DataFolderState {
  Missing,  // no data folder: no state file, no record, no switch program
  Trusted,  // no link, a trusted owner, nobody else may change it, nothing stray at Pelmora's names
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
  const std::string& StrayEntry() const { return m_stray; }

 private:
  fw::CHeldFolder m_folder;
  fw::Trust m_trust;
  std::string m_stray;
  DataFolderState m_state;
};

// The state the run's check found; without a check under way, one made now.
DataFolderState CheckedDataFolder();
// Why: what the check found of the folder itself (fw::Trust).
fw::Trust CheckedDataFolderTrust();
// The name (without its folder) of the first entry at one of Pelmora's own
// names or their transient names that is no plain file of its own: a folder,
// a link, a file someone else owns or may change. Such an entry makes a
// folder that is trusted itself Unsafe: a user planted it before the folder
// was taken over, and it would block or redirect Pelmora's writes. Empty when
// there is none.
std::string CheckedDataFolderStrayEntry();

// Clears what a run that died left at the transient names of Pelmora's own
// files: plain files of its own only, removed through a handle on the name,
// never through a link. Call while holding the one-command lock, so that no
// other run is writing under those names. Nothing without a trusted data folder.
void ClearTransientLeftovers();

// A file of the data folder may be read or started: the folder is trusted,
// and the file is no link and nobody else may change it. False when it is missing.
bool IsDataFileTrusted(LPCSTR path);
