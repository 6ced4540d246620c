// The expected dialog templates of tests/dialog_templates.md, which the static
// check of the built programs reads as well: here they are held against the
// simulated dialogs that the resource scripts give.
#pragma once

#include <sim/ResourceScript.h>

#include <string>
#include <vector>

struct ExpectedControl {
  int id = 0;
  std::string className;
  std::string text;  // Windows-1252, as the resource scripts hold it
  int imageId = 0;   // instead of a text: a resource id ("#130")
  int x = 0, y = 0, cx = 0, cy = 0;
  DWORD style = 0;
  DWORD exStyle = 0;
};

struct ExpectedDialog {
  std::string name;  // IDD_...
  int id = 0;
  std::vector<std::string> programs;  // as named in build/dist, e.g. "x64/Pelmora.exe"
  int language = 0;
  std::string caption;  // may hold {program}
  int x = 0, y = 0, cx = 0, cy = 0;
  DWORD style = 0;
  DWORD exStyle = 0;
  std::string fontName;
  int fontSize = 0, fontWeight = 0, fontItalic = 0, fontCharset = 0;
  std::vector<ExpectedControl> controls;
};

// Reads the file; throws std::runtime_error, naming the line, on one it
// cannot read (an unknown style name, a text without quotes, a short row).
std::vector<ExpectedDialog> ReadDialogExpectations(const std::string& path);

// The dialogs that `program` (e.g. "Tesmar1.exe") carries, with {program}
// in their captions replaced by its name without ".exe".
std::vector<ExpectedDialog> DialogsOf(const std::vector<ExpectedDialog>& all, const std::string& program);

// The one with this id; throws std::runtime_error when none is listed.
const ExpectedDialog& Listed(const std::vector<ExpectedDialog>& dialogs, int id);

// GoogleTest expectations: the dialog equals its expectation field by field
// and control by control (fails when it is null).
void ExpectDialog(const sim::DialogTemplate* dialog, const ExpectedDialog& expected);

// GoogleTest expectations: the script holds exactly these dialogs, each as
// ExpectDialog wants it.
void ExpectDialogs(const sim::ResourceScript& script, const std::vector<ExpectedDialog>& expected);
