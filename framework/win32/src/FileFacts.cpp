/*
 * Reads a file's size and last write time, and lists the files directly in a folder.
 */
#include <fw/FileFacts.h>

namespace fw {

bool ReadFileFacts(LPCSTR path, FileFacts& facts) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!::GetFileAttributesExA(path, GetFileExInfoStandard, &data)) return false;
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return false;
  // The size comes in two 32-bit halves: high 1 and low 5 make 4294967301.
  facts.size = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  return ::FileTimeToSystemTime(&data.ftLastWriteTime, &facts.lastWriteUtc) != FALSE;
}

std::vector<CString> FileNamesIn(LPCSTR folder) {
  std::vector<CString> names;
  WIN32_FIND_DATAA data{};
  const HANDLE find = ::FindFirstFileA((CString(folder) + "\\*").Str().c_str(), &data);
  // A folder that cannot be searched gives the same empty list as one without files.
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(data.cFileName);
  } while (::FindNextFileA(find, &data));
  ::FindClose(find);
  return names;
}

}  // namespace fw
