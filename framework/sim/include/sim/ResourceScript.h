// Reads the resource scripts (.rc with its resource.h) that the Windows
// build compiles, so that the simulated dialogs are built from the very same
// templates, with the styles windres gives them. Understands the statements
// our scripts use; strings are kept as Windows-1252 bytes.
#pragma once

#include <fw/WinApi.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sim {

struct ControlTemplate {
  std::string keyword;     // DEFPUSHBUTTON, PUSHBUTTON, LTEXT, AUTOCHECKBOX, CONTROL
  std::string text;
  int imageId = 0;         // a control whose text is a resource id (SS_BITMAP)
  int id = 0;
  std::string className;   // "Button", "Static" (predefined classes spelt so), "msctls_progress32"
  DWORD style = 0;         // complete, WS_CHILD and WS_VISIBLE included
  DWORD exStyle = 0;
  int x = 0, y = 0, cx = 0, cy = 0;
};

struct DialogTemplate {
  int id = 0;
  bool extended = false;   // DIALOGEX: a DLGTEMPLATEEX with font weight, italic and charset
  int language = 0;        // of the LANGUAGE statement before it, e.g. 0x0407
  int x = 0, y = 0, cx = 0, cy = 0;
  DWORD style = 0;
  DWORD exStyle = 0;
  std::string caption;
  int fontSize = 0;        // the font fields stay empty without DS_SETFONT
  std::string fontName;
  int fontWeight = 0;
  int fontItalic = 0;
  int fontCharset = 0;
  std::vector<ControlTemplate> controls;
};

struct ResourceScript {
  std::map<std::string, long> symbols;  // from #define lines of included headers
  std::map<int, DialogTemplate> dialogs;
  std::map<int, std::string> icons, bitmaps, cursors;  // id -> file
  std::string fileVersion;  // FILEVERSION of the VERSIONINFO as "1.0.0.2"; empty without one

  const DialogTemplate* Dialog(int id) const;
};

// Parses the script; throws std::runtime_error with file and line on a
// statement it does not understand.
ResourceScript ParseResourceScript(const std::string& rcPath);

}  // namespace sim
