/*
 * Wraps child windows in CWnd objects kept by handle, and reads a window's text.
 */
#include <fw/Wnd.h>

#include <vector>

CWnd* CWnd::GetDlgItem(int nID) const {
  HWND hChild = ::GetDlgItem(m_hWnd, nID);
  return hChild ? WrapChild(hChild) : nullptr;
}

CWnd* CWnd::WrapChild(HWND hChild) const {
  std::unique_ptr<CWnd>& wrapper = m_children[hChild];
  // The map owns the wrapper, so looking up the same handle again returns the same pointer.
  if (!wrapper) wrapper = std::make_unique<CWnd>(hChild);
  return wrapper.get();
}

CString CWnd::GetWindowText() const {
  const int length = ::GetWindowTextLengthA(m_hWnd);
  std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
  const int copied = ::GetWindowTextA(m_hWnd, buffer.data(), length + 1);
  return CString(std::string(buffer.data(), copied > 0 ? static_cast<size_t>(copied) : 0));
}
