#include <fw/NewFile.h>

#include <fw/BoundedCall.h>

namespace fw {

NewFileResult CNewFile::Create(LPCSTR path, const std::string& bytes) {
  Close();
  // Create-new never opens what is there, a link included. DELETE for the
  // removal through the handle; others may rename it by its path meanwhile.
  HANDLE file = ::CreateFileA(path, GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    const bool taken = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ||
                       ::GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
    return taken ? NewFileResult::NameTaken : NewFileResult::Failed;
  }
  m_handle = file;
  size_t done = 0;
  while (done < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(bytes.size() - done < 0x100000 ? bytes.size() - done : 0x100000);
    DWORD written = 0;
    if (!::WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written != chunk) {
      Discard();
      return NewFileResult::Failed;
    }
    done += written;
  }
  if (!::FlushFileBuffers(file)) {
    Discard();
    return NewFileResult::Failed;
  }
  return NewFileResult::Written;
}

bool CNewFile::Discard() {
  if (m_handle == nullptr) return false;
  // Others who may read the folder may open the file too: an oplock that
  // caches their handle holds the delete up until they let go.
  HANDLE file = m_handle;
  const bool marked = CallWithinBound(
      [file] {
        FILE_DISPOSITION_INFO disposition{};
        disposition.DeleteFile = TRUE;
        return ::SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof(disposition)) != FALSE;
      },
      kFileCallBoundMs);
  Close();
  return marked;
}

void CNewFile::Close() {
  if (m_handle != nullptr) ::CloseHandle(m_handle);
  m_handle = nullptr;
}

}  // namespace fw
