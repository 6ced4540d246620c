/*
 * Judges whether the data folder and the names Pelmora writes in it can be relied on. While a
 * CDataFolderCheck lives, the free functions answer from its stored result through g_check;
 * otherwise they inspect the folder anew on each call. Clearing leftovers and accepting a data
 * file both depend on that state being Trusted.
 */
#include "DataFolderTrust.h"

#include "DataFolder.h"
#include "ImageMemory.h"

#include <fw/AccessList.h>

namespace {

// Not owned: the constructor sets it and the destructor clears it.
const CDataFolderCheck* g_check = nullptr;

// The files Pelmora writes into the data folder, each by replacing it.
const char* const kOwnFiles[] = {kStateFile, kShapeRecordFile, kImageMemoryFile, kRunRecordFile};

DataFolderState StateOf(fw::Trust trust) {
  if (trust == fw::Trust::Missing) return DataFolderState::Missing;
  return trust == fw::Trust::Trusted ? DataFolderState::Trusted : DataFolderState::Unsafe;
}

// Without a backslash, npos + 1 wraps to 0 and the whole string is returned.
std::string NameOf(const std::string& path) { return path.substr(path.find_last_of('\\') + 1); }

// The first own name or transient name with something stray at it.
std::string FindStrayEntry() {
  for (const char* file : kOwnFiles) {
    std::vector<std::string> names{file};
    for (const std::string& transient : fw::TransientNamesOf(file)) names.push_back(transient);
    for (const std::string& name : names) {
      if (fw::InspectOwnName(name.c_str()) == fw::OwnName::Stray) return NameOf(name);
    }
  }
  return std::string();
}

}  // namespace

// m_folder is declared before m_trust, so it is already constructed when Open runs on it; keep
// that order in the class.
CDataFolderCheck::CDataFolderCheck() : m_trust(m_folder.Open(kDataFolder)) {
  if (m_trust == fw::Trust::Trusted) m_stray = FindStrayEntry();
  // A stray entry is looked for only in a trusted folder, so finding one always lowers Trusted to
  // Unsafe, while Missing stays Missing.
  m_state = m_stray.empty() ? StateOf(m_trust) : DataFolderState::Unsafe;
  g_check = this;
}

CDataFolderCheck::~CDataFolderCheck() {
  if (g_check == this) g_check = nullptr;
}

fw::Trust CheckedDataFolderTrust() { return g_check ? g_check->Trust() : fw::InspectPath(kDataFolder); }

std::string CheckedDataFolderStrayEntry() {
  if (g_check) return g_check->StrayEntry();
  return fw::InspectPath(kDataFolder) == fw::Trust::Trusted ? FindStrayEntry() : std::string();
}

DataFolderState CheckedDataFolder() {
  if (g_check) return g_check->State();
  const DataFolderState state = StateOf(fw::InspectPath(kDataFolder));
  return state == DataFolderState::Trusted && !FindStrayEntry().empty() ? DataFolderState::Unsafe : state;
}

void ClearTransientLeftovers() {
  if (CheckedDataFolder() != DataFolderState::Trusted) return;
  for (const char* file : kOwnFiles) {
    // One that cannot go is left: the write takes the next free name.
    for (const std::string& transient : fw::TransientNamesOf(file)) fw::RemoveOwnFile(transient.c_str());
  }
}

bool IsDataFileTrusted(LPCSTR path) {
  // The folder comes first: when it is not trusted, the file is not inspected at all.
  return CheckedDataFolder() == DataFolderState::Trusted && fw::InspectPath(path) == fw::Trust::Trusted;
}
