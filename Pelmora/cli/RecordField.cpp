/*
 * Escapes a record column byte by byte.
 */
#include "RecordField.h"

namespace {

// Were '%' itself not escaped, a given "%09" and a tab would be written alike.
bool NeedsEscape(unsigned char c) { return c < 0x20 || c == 0x7F || c == kRecordEscape; }

}  // namespace

CString RecordField(const CString& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string field;
  field.reserve(text.Str().size());
  for (const char ch : text.Str()) {
    const auto c = static_cast<unsigned char>(ch);
    if (!NeedsEscape(c)) {
      field += ch;
      continue;
    }
    field += kRecordEscape;
    // High digit first: a tab, 0x09, gives 0, then 9.
    field += kHex[c >> 4];
    field += kHex[c & 0x0F];
  }
  return field;
}
