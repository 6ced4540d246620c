// CString: the framework's single-byte (Windows-1252) string.
#pragma once

#include <fw/WinApi.h>

#include <string>

class CString {
 public:
  CString() = default;
  CString(LPCSTR text) : m_text(text ? text : "") {}
  CString(const std::string& text) : m_text(text) {}

  CString& operator=(LPCSTR text) {
    m_text = text ? text : "";
    return *this;
  }
  CString& operator+=(const CString& other) {
    m_text += other.m_text;
    return *this;
  }
  CString& operator+=(LPCSTR text) {
    m_text += text ? text : "";
    return *this;
  }
  // Appending '\0' keeps it inside the string: a path gets the second
  // terminating zero that a shell file operation's path list needs.
  CString& operator+=(char ch) {
    m_text.push_back(ch);
    return *this;
  }
  friend CString operator+(CString left, const CString& right) { return left += right; }
  friend CString operator+(CString left, LPCSTR right) { return left += right; }

  bool operator==(const CString& other) const { return m_text == other.m_text; }
  bool operator!=(const CString& other) const { return m_text != other.m_text; }

  operator LPCSTR() const { return m_text.c_str(); }
  int GetLength() const { return static_cast<int>(m_text.size()); }
  bool IsEmpty() const { return m_text.empty(); }
  const std::string& Str() const { return m_text; }

  // 0 when both texts are equal but for the case of ASCII letters, as
  // Windows compares file names; otherwise the sign of the first difference.
  int CompareNoCase(LPCSTR other) const;
  // The text up to its last backslash (without it); empty without one.
  CString FolderPart() const;

  // printf-style formatting into this string.
  void Format(LPCSTR format, ...);

 private:
  std::string m_text;
};
