/*
 * Reads the expected dialogs from a text file of headings and tables and compares them with the
 * dialogs of a simulated resource script. Each "## " heading opens a section whose lines gather
 * into tables; when the section ends, its tables become one expected dialog with its controls. The
 * list can then be narrowed to one program, which also fills that program's name into the
 * captions. Mistakes in the file throw, with path and line number, while differences between
 * script and file are reported as test failures.
 */
#include "DialogExpectations.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <stdexcept>

namespace {

using Row = std::map<std::string, std::string>;

// An unknown name throws, so a misspelt style can't silently drop a bit. "0" is listed so that a
// cell can say outright that no style is set.
DWORD StyleBit(const std::string& name) {
  static const std::map<std::string, DWORD> names = {
      {"WS_POPUP", WS_POPUP},
      {"WS_CHILD", WS_CHILD},
      {"WS_VISIBLE", WS_VISIBLE},
      {"WS_DISABLED", WS_DISABLED},
      {"WS_CAPTION", WS_CAPTION},
      {"WS_BORDER", WS_BORDER},
      {"WS_SYSMENU", WS_SYSMENU},
      {"WS_GROUP", WS_GROUP},
      {"WS_TABSTOP", WS_TABSTOP},
      {"DS_FIXEDSYS", DS_FIXEDSYS},
      {"DS_SETFONT", DS_SETFONT},
      {"DS_MODALFRAME", DS_MODALFRAME},
      {"BS_PUSHBUTTON", BS_PUSHBUTTON},
      {"BS_DEFPUSHBUTTON", BS_DEFPUSHBUTTON},
      {"BS_AUTOCHECKBOX", BS_AUTOCHECKBOX},
      {"SS_LEFT", SS_LEFT},
      {"SS_BITMAP", SS_BITMAP},
      {"SS_ETCHEDHORZ", SS_ETCHEDHORZ},
      {"SS_NOTIFY", SS_NOTIFY},
      {"PBS_SMOOTH", PBS_SMOOTH},
      {"WS_EX_APPWINDOW", WS_EX_APPWINDOW},
      {"0", 0},
  };
  auto found = names.find(name);
  if (found == names.end()) throw std::runtime_error("unknown style name " + name);
  return found->second;
}

// Ors together the names in a cell, separated by spaces; a blank cell gives 0. At the last name
// `end` is npos: substr then takes the rest, and the next search starts at npos and ends the loop.
DWORD Style(const std::string& cell) {
  DWORD style = 0;
  size_t at = 0;
  while ((at = cell.find_first_not_of(' ', at)) != std::string::npos) {
    const size_t end = cell.find(' ', at);
    style |= StyleBit(cell.substr(at, end - at));
    at = end;
  }
  return style;
}

// The file is UTF-8; the resource scripts, and so the simulated dialogs, hold Windows-1252.
std::string ToWindows1252(const std::string& utf8) {
  iconv_t convert = iconv_open("WINDOWS-1252", "UTF-8");
  if (convert == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv has no WINDOWS-1252");
  // As many bytes as the input are enough, because a Windows-1252 character takes one byte and its
  // UTF-8 form at least one. "é" is two bytes in and one out, which leaves toLeft at 1 and the
  // result cut to one byte.
  std::string in = utf8, out(utf8.size(), '\0');
  char* from = in.data();
  char* to = out.data();
  size_t fromLeft = in.size(), toLeft = out.size();
  const size_t result = iconv(convert, &from, &fromLeft, &to, &toLeft);
  // Closed before the result is looked at, so the descriptor is released when the conversion
  // throws too.
  iconv_close(convert);
  if (result == static_cast<size_t>(-1)) throw std::runtime_error("not in Windows-1252: " + utf8);
  out.resize(out.size() - toLeft);
  return out;
}

// A text cell: "..." (outer quotes only) or #<resource id>.
void Text(const std::string& cell, std::string& text, int& imageId) {
  // Just one of the two outputs is set; the other keeps what the caller had in it. The length
  // check below stops a lone quote from counting as both the opening and the closing one.
  if (std::regex_match(cell, std::regex("#[0-9]+"))) {
    imageId = std::stoi(cell.substr(1));
  } else if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"') {
    text = ToWindows1252(cell.substr(1, cell.size() - 2));
  } else {
    throw std::runtime_error("a text stands between double quotes: " + cell);
  }
}

// Base 0 lets a cell be decimal or hexadecimal: 0x0407 reads as 1031. A leading zero means octal,
// so 010 would read as 8.
int Number(const Row& row, const std::string& column) {
  auto cell = row.find(column);
  if (cell == row.end()) throw std::runtime_error("no column " + column);
  return static_cast<int>(std::stol(cell->second, nullptr, 0));
}

const std::string& Cell(const Row& row, const std::string& column) {
  auto cell = row.find(column);
  if (cell == row.end()) throw std::runtime_error("no column " + column);
  return cell->second;
}

// Starts behind the opening bar and drops what follows the last one: "| id | 5 |" gives "id" and
// "5". Blank cells stay as empty strings, which keeps the columns aligned with the header. A bar
// can't be part of a cell's text.
std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  size_t at = 1;
  for (size_t bar; (bar = line.find('|', at)) != std::string::npos; at = bar + 1) {
    const std::string cell = line.substr(at, bar - at);
    const size_t first = cell.find_first_not_of(' ');
    cells.push_back(first == std::string::npos ? "" : cell.substr(first, cell.find_last_not_of(' ') - first + 1));
  }
  return cells;
}

// One heading's tables, each a list of rows keyed by the header.
class Section {
 public:
  // An empty m_header means that the next table line is a header and opens a new table. A line
  // that doesn't start with a bar clears it, so tables need such a line between them. A row whose
  // first cell is blank or has nothing but dashes and colons is taken as the rule under the header
  // and not stored.
  void Line(const std::string& line) {
    if (line.empty() || line[0] != '|') {
      m_header.clear();
      return;
    }
    const std::vector<std::string> cells = Cells(line);
    if (m_header.empty()) {
      m_header = cells;
      m_tables.emplace_back();
    } else if (cells.size() != m_header.size()) {
      throw std::runtime_error(std::to_string(cells.size()) + " cells where the header has " +
                               std::to_string(m_header.size()));
    } else if (cells[0].find_first_not_of("-:") != std::string::npos) {
      Row row;
      for (size_t i = 0; i < cells.size(); ++i) row[m_header[i]] = cells[i];
      m_tables.back().push_back(row);
    }
  }
  const std::vector<std::vector<Row>>& Tables() const { return m_tables; }

 private:
  std::vector<std::string> m_header;
  std::vector<std::vector<Row>> m_tables;
};

// `heading` holds the name, the id and the program list, in that order.
ExpectedDialog Dialog(const std::smatch& heading, const Section& section) {
  const auto& tables = section.Tables();
  if (tables.size() != 2 || tables[0].size() != 1) {
    throw std::runtime_error(heading.str(1) + ": needs a one-row dialog table and a control table");
  }
  ExpectedDialog dialog;
  dialog.name = heading.str(1);
  dialog.id = std::stoi(heading.str(2));
  const std::string programs = heading.str(3);
  // With "a.exe, b.exe" the comma is found at 5 and the next name starts at 7; there no comma
  // follows, so substr takes the rest and npos ends the loop.
  for (size_t at = 0; at != std::string::npos;) {
    const size_t comma = programs.find(", ", at);
    dialog.programs.push_back(programs.substr(at, comma - at));
    at = comma == std::string::npos ? comma : comma + 2;
  }
  const Row& row = tables[0][0];
  // Text needs a place for an image id, but a caption or font has no use for one.
  int noImage = 0;
  Text(Cell(row, "caption"), dialog.caption, noImage);
  Text(Cell(row, "font"), dialog.fontName, noImage);
  dialog.language = Number(row, "language");
  dialog.x = Number(row, "x");
  dialog.y = Number(row, "y");
  dialog.cx = Number(row, "cx");
  dialog.cy = Number(row, "cy");
  dialog.style = Style(Cell(row, "style"));
  dialog.exStyle = Style(Cell(row, "exstyle"));
  dialog.fontSize = Number(row, "points");
  dialog.fontWeight = Number(row, "weight");
  dialog.fontItalic = Number(row, "italic");
  dialog.fontCharset = Number(row, "charset");
  for (const Row& cells : tables[1]) {
    ExpectedControl control;
    control.id = Number(cells, "id");
    control.className = Cell(cells, "class");
    Text(Cell(cells, "text"), control.text, control.imageId);
    control.x = Number(cells, "x");
    control.y = Number(cells, "y");
    control.cx = Number(cells, "cx");
    control.cy = Number(cells, "cy");
    control.style = Style(Cell(cells, "style"));
    control.exStyle = Style(Cell(cells, "exstyle"));
    dialog.controls.push_back(control);
  }
  return dialog;
}

// Styles are compared as text so that a failure shows the bits in hexadecimal.
std::string Hex(DWORD value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(value));
  return text;
}

// Compared as one value, so a failure shows position and size together.
std::vector<int> Rectangle(int x, int y, int cx, int cy) { return {x, y, cx, cy}; }

}  // namespace

std::vector<ExpectedDialog> ReadDialogExpectations(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  // Matches, for example, "## ABOUT (100) in a.exe, b.exe".
  const std::regex headingPattern(R"(^## (\w+) \((\d+)\) in (.+)$)");
  std::vector<ExpectedDialog> dialogs;
  std::smatch heading;
  std::string headingLine;  // the match refers to it
  Section section;
  bool inSection = false;
  std::string line;
  int number = 0;
  // A section's end shows only at the next heading or at the end of the file, so this runs in both
  // places. Before the first heading it does nothing.
  const auto close = [&] {
    if (inSection) dialogs.push_back(Dialog(heading, section));
  };
  try {
    while (std::getline(in, line)) {
      ++number;
      if (line.rfind("## ", 0) == 0) {
        // Must come before headingLine changes: `heading` points into that string, and the
        // finished section still needs it.
        close();
        headingLine = line;
        if (!std::regex_match(headingLine, heading, headingPattern)) throw std::runtime_error("unreadable heading");
        section = Section();
        inSection = true;
      } else if (inSection) {
        section.Line(line);
      }
    }
    close();
  } catch (const std::exception& error) {
    // A fault within a row is reported at its own line, but one found on closing a section carries
    // the number of the next heading or of the last line.
    throw std::runtime_error(path + ":" + std::to_string(number) + ": " + error.what());
  }
  if (dialogs.empty()) throw std::runtime_error(path + ": no dialog found");
  return dialogs;
}

// `program` includes ".exe", as the headings do; the caption gets the name without it. Each dialog
// is copied, so the placeholders in `all` stay for the next program.
std::vector<ExpectedDialog> DialogsOf(const std::vector<ExpectedDialog>& all, const std::string& program) {
  const std::string name = program.substr(0, program.rfind(".exe"));
  std::vector<ExpectedDialog> carried;
  for (ExpectedDialog dialog : all) {
    if (std::find(dialog.programs.begin(), dialog.programs.end(), program) == dialog.programs.end()) continue;
    for (size_t at; (at = dialog.caption.find("{program}")) != std::string::npos;) {
      // 9 is the length of "{program}".
      dialog.caption.replace(at, 9, name);
    }
    carried.push_back(dialog);
  }
  return carried;
}

// The reference points into `dialogs`, so that vector must outlive it; a temporary list won't do.
const ExpectedDialog& Listed(const std::vector<ExpectedDialog>& dialogs, int id) {
  for (const ExpectedDialog& dialog : dialogs) {
    if (dialog.id == id) return dialog;
  }
  throw std::runtime_error("dialog " + std::to_string(id) + " is not listed");
}

void ExpectDialog(const sim::DialogTemplate* dialog, const ExpectedDialog& want) {
  SCOPED_TRACE(want.name + " (" + std::to_string(want.id) + ")");
  // ASSERT leaves this function alone, so the caller still goes on to the next dialog.
  ASSERT_NE(dialog, nullptr) << "the script has no such dialog";
  EXPECT_TRUE(dialog->extended);
  EXPECT_EQ(dialog->language, want.language);
  EXPECT_EQ(dialog->caption, want.caption);
  EXPECT_EQ(Rectangle(dialog->x, dialog->y, dialog->cx, dialog->cy), Rectangle(want.x, want.y, want.cx, want.cy));
  EXPECT_EQ(Hex(dialog->style), Hex(want.style));
  EXPECT_EQ(Hex(dialog->exStyle), Hex(want.exStyle));
  EXPECT_EQ(dialog->fontName, want.fontName);
  EXPECT_EQ((std::vector<int>{dialog->fontSize, dialog->fontWeight, dialog->fontItalic, dialog->fontCharset}),
            (std::vector<int>{want.fontSize, want.fontWeight, want.fontItalic, want.fontCharset}));

  // Controls are matched by position, not by id, so a changed order fails too. Equal counts are
  // needed before the loop indexes both lists.
  ASSERT_EQ(dialog->controls.size(), want.controls.size());
  for (size_t i = 0; i < want.controls.size(); ++i) {
    const sim::ControlTemplate& control = dialog->controls[i];
    const ExpectedControl& row = want.controls[i];
    SCOPED_TRACE("control " + std::to_string(i + 1) + " (id " + std::to_string(row.id) + ", \"" + row.text + "\")");
    EXPECT_EQ(control.id, row.id);
    EXPECT_EQ(control.className, row.className);
    EXPECT_EQ(control.text, row.text);
    EXPECT_EQ(control.imageId, row.imageId);
    EXPECT_EQ(Rectangle(control.x, control.y, control.cx, control.cy), Rectangle(row.x, row.y, row.cx, row.cy));
    EXPECT_EQ(Hex(control.style), Hex(row.style));
    EXPECT_EQ(Hex(control.exStyle), Hex(row.exStyle));
  }
}

void ExpectDialogs(const sim::ResourceScript& script, const std::vector<ExpectedDialog>& expected) {
  std::set<int> scriptIds, expectedIds;
  for (const auto& [id, dialog] : script.dialogs) scriptIds.insert(id);
  for (const ExpectedDialog& dialog : expected) expectedIds.insert(dialog.id);
  // Finds dialogs in the script that the file doesn't list, which the loop over the expected ones
  // would never visit.
  EXPECT_EQ(scriptIds, expectedIds) << "the dialogs of the script";
  for (const ExpectedDialog& want : expected) ExpectDialog(script.Dialog(want.id), want);
}
