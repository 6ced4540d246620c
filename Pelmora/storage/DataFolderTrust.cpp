#include "DataFolderTrust.h"

#include "DataFolder.h"

namespace {

const CDataFolderCheck* g_check = nullptr;

DataFolderState StateOf(fw::Trust trust) {
  if (trust == fw::Trust::Missing) return DataFolderState::Missing;
  return trust == fw::Trust::Trusted ? DataFolderState::Trusted : DataFolderState::Unsafe;
}

}  // namespace

CDataFolderCheck::CDataFolderCheck() : m_trust(m_folder.Open(kDataFolder)), m_state(StateOf(m_trust)) { g_check = this; }

CDataFolderCheck::~CDataFolderCheck() {
  if (g_check == this) g_check = nullptr;
}

fw::Trust CheckedDataFolderTrust() { return g_check ? g_check->Trust() : fw::InspectPath(kDataFolder); }

DataFolderState CheckedDataFolder() { return StateOf(CheckedDataFolderTrust()); }

bool IsDataFileTrusted(LPCSTR path) {
  return CheckedDataFolder() == DataFolderState::Trusted && fw::InspectPath(path) == fw::Trust::Trusted;
}
