#include <fw/HeldFile.h>

namespace fw {

bool CHeldFile::Open(LPCSTR path) {
  Close();
  m_openError = 0;
  HANDLE file =
      ::CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    m_openError = ::GetLastError();
    return false;
  }
  // A device or pipe could hand out other bytes at every read, or none.
  if (::GetFileType(file) != FILE_TYPE_DISK) {
    ::CloseHandle(file);
    m_openError = ERROR_NOT_SUPPORTED;
    return false;
  }
  m_handle = file;
  return true;
}

bool CHeldFile::Read(size_t maxBytes, std::string& bytes) {
  bytes.clear();
  LARGE_INTEGER start{};
  if (m_handle == nullptr || !::SetFilePointerEx(m_handle, start, nullptr, FILE_BEGIN)) return false;
  constexpr size_t kChunk = 0x100000;
  for (;;) {
    const size_t wanted = maxBytes - bytes.size() < kChunk ? maxBytes - bytes.size() : kChunk;
    if (wanted == 0) return true;
    const size_t done = bytes.size();
    bytes.resize(done + wanted);
    DWORD read = 0;
    if (!::ReadFile(m_handle, &bytes[done], static_cast<DWORD>(wanted), &read, nullptr)) {
      bytes.clear();
      return false;
    }
    bytes.resize(done + read);
    if (read == 0) return true;
  }
}

void CHeldFile::Close() {
  if (m_handle != nullptr) ::CloseHandle(m_handle);
  m_handle = nullptr;
}

}  // namespace fw
