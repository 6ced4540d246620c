#include <fw/App.h>
#include <fw/CodePage.h>
#include <fw/FileDialog.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Room for the chosen path, as the "A" dialog had.
constexpr size_t kPathRoom = MAX_PATH * 4;

// An ANSI text of the "A" structure, wide; an absent one stays absent.
const wchar_t* WideOrNull(LPCSTR text, std::wstring& wide) {
  if (text == nullptr) return nullptr;
  wide = fw::WideFromAnsi(text);
  return wide.c_str();
}

}  // namespace

CFileDialog::CFileDialog(BOOL, LPCSTR lpszDefExt, LPCSTR lpszFileName, DWORD dwFlags, LPCSTR lpszFilter,
                         CWnd* pParentWnd, DWORD, BOOL)
    : m_pParentWnd(pParentWnd) {
  if (lpszFilter) {
    // "a|b|c|d" becomes "a\0b\0c\0d\0\0", the form the dialog reads.
    m_filter = lpszFilter;
    std::replace(m_filter.begin(), m_filter.end(), '|', '\0');
    m_filter.push_back('\0');
  }
  if (lpszFileName) m_fileName = lpszFileName;
  m_ofn.lStructSize = sizeof(m_ofn);
  m_ofn.lpstrFilter = m_filter.empty() ? nullptr : m_filter.data();
  m_ofn.nFilterIndex = 1;
  m_ofn.lpstrDefExt = lpszDefExt;
  m_ofn.Flags = dwFlags | OFN_EXPLORER | OFN_ENABLESIZING;
}

INT_PTR CFileDialog::DoModal() {
  // With no parent the dialog is modal over the main window.
  CWnd* owner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
  m_ofn.hwndOwner = owner ? owner->m_hWnd : nullptr;

  // The "A" dialog would turn a character the ANSI code page lacks into a
  // look-alike: a name with full-width backslashes and dots became a path
  // through ".." into another folder. The wide one hands out the name as
  // chosen, and only a name that converts back exactly is taken.
  const std::wstring filter = fw::WideFromAnsi(m_filter);
  std::wstring title, defaultExtension;
  std::vector<wchar_t> file(kPathRoom, L'\0');
  const std::wstring initial = fw::WideFromAnsi(m_fileName);
  std::copy_n(initial.begin(), std::min(initial.size(), file.size() - 1), file.begin());

  OPENFILENAMEW wide{};
  wide.lStructSize = sizeof(wide);
  wide.hwndOwner = m_ofn.hwndOwner;
  wide.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
  wide.nFilterIndex = m_ofn.nFilterIndex;
  wide.lpstrFile = file.data();
  wide.nMaxFile = static_cast<DWORD>(file.size());
  wide.lpstrTitle = WideOrNull(m_ofn.lpstrTitle, title);
  wide.lpstrDefExt = WideOrNull(m_ofn.lpstrDefExt, defaultExtension);
  wide.Flags = m_ofn.Flags;
  if (!::GetOpenFileNameW(&wide)) return IDCANCEL;
  m_ofn.nFilterIndex = wide.nFilterIndex;

  const std::optional<std::string> path = fw::ExactAnsi(file.data());
  m_bPathFitsCodePage = path.has_value();
  m_fileName = path.value_or(std::string());
  return IDOK;
}

CString CFileDialog::GetPathName() const { return CString(m_fileName.c_str()); }

CString CFileDialog::GetFileName() const {
  const size_t lastSeparator = m_fileName.find_last_of('\\');
  return CString((lastSeparator == std::string::npos ? m_fileName : m_fileName.substr(lastSeparator + 1)).c_str());
}
