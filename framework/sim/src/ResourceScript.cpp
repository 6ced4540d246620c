/*
 * Reads a Windows resource script from disk and turns its text into a ResourceScript holding
 * dialogs, file names, symbols and a version. Tokenize goes first: it splits the text and, as a
 * side effect, puts the numeric defines of quoted headers into the script's symbol map. Parser
 * then walks those tokens through the Tokens cursor, resolves names against that map and fills in
 * the rest of the same ResourceScript. The order matters, because a symbol must be known before
 * the parser meets it. Input that cannot be understood ends the run with an exception, so a caller
 * gets no half-read script.
 */
#include <sim/ResourceScript.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace sim {
namespace {

// Fallback for names that the script's own headers do not define. An entry may combine bits:
// DS_SHELLFONT stands for two, so NOT DS_SHELLFONT clears both.
const std::map<std::string, long>& StyleNames() {
  static const std::map<std::string, long> names = {
      {"WS_POPUP", WS_POPUP},         {"WS_CHILD", WS_CHILD},           {"WS_VISIBLE", WS_VISIBLE},
      {"WS_DISABLED", WS_DISABLED},   {"WS_CAPTION", WS_CAPTION},       {"WS_BORDER", WS_BORDER},
      {"WS_SYSMENU", WS_SYSMENU},     {"WS_GROUP", WS_GROUP},           {"WS_TABSTOP", WS_TABSTOP},
      {"WS_EX_APPWINDOW", WS_EX_APPWINDOW},
      {"DS_FIXEDSYS", DS_FIXEDSYS},   {"DS_SETFONT", DS_SETFONT},       {"DS_MODALFRAME", DS_MODALFRAME},
      {"DS_SHELLFONT", DS_SETFONT | DS_FIXEDSYS},
      {"BS_PUSHBUTTON", BS_PUSHBUTTON}, {"BS_DEFPUSHBUTTON", BS_DEFPUSHBUTTON},
      {"BS_CHECKBOX", BS_CHECKBOX},   {"BS_AUTOCHECKBOX", BS_AUTOCHECKBOX},
      {"SS_LEFT", SS_LEFT},           {"SS_BITMAP", SS_BITMAP},         {"SS_ETCHEDHORZ", SS_ETCHEDHORZ},
      {"SS_NOTIFY", SS_NOTIFY},       {"PBS_SMOOTH", PBS_SMOOTH},
      {"IDOK", IDOK},                 {"IDCANCEL", IDCANCEL},
      {"LANG_GERMAN", 0x07},          {"SUBLANG_GERMAN", 0x01},
  };
  return names;
}

struct Token {
  enum Kind { Word, Number, String, Punct, End } kind;
  std::string text;
  // Set for Number tokens; the other kinds leave it 0.
  long number = 0;
  int line = 0;
};

// A cursor over a token list that must end with an End token. No method steps past End, so m_pos
// stays a valid index and Peek needs no bounds check.
class Tokens {
 public:
  Tokens(std::vector<Token> tokens, std::string file) : m_tokens(std::move(tokens)), m_file(std::move(file)) {}

  const Token& Peek() const { return m_tokens[m_pos]; }
  Token Next() {
    Token token = m_tokens[m_pos];
    // End stays current, so a loop that keeps calling Next sees End again and can test for it.
    if (token.kind != Token::End) ++m_pos;
    return token;
  }
  bool TakePunct(char punct) {
    if (Peek().kind == Token::Punct && Peek().text[0] == punct) {
      ++m_pos;
      return true;
    }
    return false;
  }
  bool TakeWord(const char* word) {
    if (Peek().kind == Token::Word && Peek().text == word) {
      ++m_pos;
      return true;
    }
    return false;
  }
  // Marked noreturn because callers such as Symbol end on it without returning a value.
  [[noreturn]] void Fail(const std::string& what) const {
    throw std::runtime_error(m_file + ":" + std::to_string(Peek().line) + ": " + what + " near '" + Peek().text + "'");
  }

 private:
  std::vector<Token> m_tokens;
  std::string m_file;
  size_t m_pos = 0;
};

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  // A bare file name gives ".", and "/app.rc" gives an empty string, which still works once the
  // caller appends "/" and the header's name.
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Base 0 lets the prefix decide: "0x10" is 16, "010" is 8, "10" is 10. Reading stops at the first
// character that does not fit, so "100L" gives 100. Text without a leading number, or a number too
// big for long, throws.
long ParseNumber(const std::string& text) { return std::stol(text, nullptr, 0); }

// Decodes a quoted string that starts at text[i] == '"'; leaves i behind it.
std::string DecodeString(const std::string& text, size_t& i) {
  std::string out;
  ++i;
  while (i < text.size()) {
    char c = text[i++];
    if (c == '"') {
      if (i < text.size() && text[i] == '"') {  // "" stands for one quote
        out.push_back('"');
        ++i;
        continue;
      }
      // Here i is already behind the closing quote, where Tokenize goes on.
      return out;
    }
    if (c != '\\') {
      out.push_back(c);
      continue;
    }
    char e = text[i++];
    if (e >= '0' && e <= '7') {
      int value = e - '0';
      // At most two more octal digits follow the first: "\101" gives 1, then 8, then 65, the
      // letter A. A fourth digit is ordinary text.
      for (int n = 0; n < 2 && i < text.size() && text[i] >= '0' && text[i] <= '7'; ++n) value = value * 8 + (text[i++] - '0');
      out.push_back(static_cast<char>(value));
    } else if (e == 'x') {
      int value = 0;
      // Hex has no such limit on digits: "\x41" gives 4 * 16 + 1 = 65, but a letter from A to F
      // right behind it would count as part of the number.
      while (i < text.size() && std::isxdigit(static_cast<unsigned char>(text[i]))) {
        value = value * 16 + std::stoi(std::string(1, text[i++]), nullptr, 16);
      }
      out.push_back(static_cast<char>(value));
    } else if (e == 'n') {
      out.push_back('\n');
    } else if (e == 't') {
      out.push_back('\t');
    } else {
      out.push_back(e);  // \\ and \"
    }
  }
  throw std::runtime_error("unterminated string");
}

void ReadDefines(const std::string& path, std::map<std::string, long>& symbols) {
  std::istringstream lines(ReadFile(path));
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string directive, name, value;
    // A define needs a third word, so an include guard without a value is passed over. Words
    // behind the value, such as a remark, are ignored. The header's own includes are not followed.
    if (words >> directive >> name >> value && directive == "#define") {
      try {
        // A name defined twice keeps its last numeric value.
        symbols[name] = ParseNumber(value);
      } catch (const std::exception&) {
        // not a number: a macro we have no use for
      }
    }
  }
}

// Directives other than a quoted include are dropped, conditionals too, so the lines between an
// #if and its #endif are tokenized whatever the condition says. Headers in angle brackets are not
// opened; names from them have to be in StyleNames.
std::vector<Token> Tokenize(const std::string& path, std::map<std::string, long>& symbols) {
  const std::string text = ReadFile(path);
  std::vector<Token> tokens;
  int line = 1;
  size_t i = 0;
  bool lineStart = true;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\n') {
      ++line;
      ++i;
      lineStart = true;
      continue;
    }
    // Blanks leave lineStart alone, so an indented directive is still recognised. The carriage
    // return of a CRLF line end goes here too.
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    if (lineStart && c == '#') {
      const size_t end = text.find('\n', i);
      // On a last line without a line feed, end is npos and substr simply takes the rest of the
      // text.
      const std::string directive = text.substr(i, end - i);
      const size_t quote = directive.find('"');
      if (directive.rfind("#include", 0) == 0 && quote != std::string::npos) {
        const std::string header = directive.substr(quote + 1, directive.find('"', quote + 1) - quote - 1);
        // A header path that starts with "/" is used as it is; others are looked up from the
        // script's folder, not the working directory.
        ReadDefines(header.rfind("/", 0) == 0 ? header : DirectoryOf(path) + "/" + header, symbols);
      }
      // Stops at the line feed rather than behind it, so that the branch above counts the line and
      // sets lineStart again.
      i = end == std::string::npos ? text.size() : end;
      continue;
    }
    lineStart = false;
    if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      i = text.find('\n', i);
      if (i == std::string::npos) i = text.size();
      continue;
    }
    if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      const size_t end = text.find("*/", i + 2);
      // Line feeds inside the comment must be counted here, since i jumps over them; otherwise
      // later tokens would report too low a line.
      for (size_t k = i; k < end && k < text.size(); ++k) line += text[k] == '\n';
      i = end == std::string::npos ? text.size() : end + 2;
      continue;
    }
    Token token{Token::Punct, "", 0, line};
    if (c == '"') {
      token.kind = Token::String;
      token.text = DecodeString(text, i);
    } else if (std::isdigit(static_cast<unsigned char>(c)) || (c == '-' && std::isdigit(static_cast<unsigned char>(text[i + 1])))) {
      // Steps over the first digit or the minus sign. The loop then takes letters as well, which
      // covers hex digits and the L suffix: "0x80L" is cut out whole and becomes "0x80" below.
      size_t start = i++;
      while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])))) ++i;
      std::string number = text.substr(start, i - start);
      if (!number.empty() && (number.back() == 'L' || number.back() == 'l')) number.pop_back();
      token.kind = Token::Number;
      // The spelling is kept beside the value because Statement compares a numeric resource type
      // as text.
      token.text = number;
      token.number = ParseNumber(number);
    } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      size_t start = i;
      while (i < text.size() && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_')) ++i;
      token.kind = Token::Word;
      token.text = text.substr(start, i - start);
    } else {
      token.text = std::string(1, c);
      ++i;
    }
    tokens.push_back(token);
  }
  // The sentinel that Tokens relies on; even an empty script yields this one token.
  tokens.push_back(Token{Token::End, "<end>", 0, line});
  return tokens;
}

// A recursive descent parser in which a method consumes one piece of the grammar and leaves the
// cursor behind it. It keeps references, so the tokens and the script must outlive it.
class Parser {
 public:
  Parser(Tokens& tokens, ResourceScript& script) : m_tokens(tokens), m_script(script) {}

  void Run() {
    while (m_tokens.Peek().kind != Token::End) Statement();
  }

 private:
  long Symbol(const std::string& name) {
    // The script's own defines win over the built-in names.
    auto own = m_script.symbols.find(name);
    if (own != m_script.symbols.end()) return own->second;
    auto style = StyleNames().find(name);
    if (style != StyleNames().end()) return style->second;
    m_tokens.Fail("unknown symbol " + name);
  }

  // One number, or a symbol that stands for one.
  long Term() {
    Token term = m_tokens.Next();
    if (term.kind == Token::Number) return term.number;
    if (term.kind != Token::Word) m_tokens.Fail("expected a number or a symbol");
    return Symbol(term.text);
  }

  // A number: terms joined by '|'.
  long Value() {
    long value = Term();
    while (m_tokens.TakePunct('|')) value |= Term();
    return value;
  }

  // A style expression changes the style it starts from, term by term from
  // the left: "NOT x" clears x, a plain term sets it.
  void ApplyStyle(DWORD& style) {
    do {
      // Order counts: "WS_GROUP | NOT WS_GROUP" ends with the bit clear, "NOT WS_GROUP | WS_GROUP"
      // with it set.
      const bool clear = m_tokens.TakeWord("NOT");
      const DWORD bits = static_cast<DWORD>(Term());
      style = clear ? style & ~bits : style | bits;
    } while (m_tokens.TakePunct('|'));
  }

  void Comma() {
    if (!m_tokens.TakePunct(',')) m_tokens.Fail("expected ','");
  }

  std::string String() {
    Token token = m_tokens.Next();
    if (token.kind != Token::String) m_tokens.Fail("expected a string");
    return token.text;
  }

  // The file version (FILEVERSION a,b,c,d) as "a.b.c.d"; the rest is skipped.
  void VersionInfo() {
    if (m_tokens.TakeWord("FILEVERSION")) {
      std::string version = std::to_string(Value());
      for (int part = 1; part < 4; ++part) {
        Comma();
        version += "." + std::to_string(Value());
      }
      m_script.fileVersion = version;
    }
    SkipBlock();
  }

  // Passes over everything up to the first BEGIN, then counts nesting until its matching END: an
  // inner block takes depth from 1 to 2 and back. The kind is checked too, so a quoted "END" does
  // not close a block.
  void SkipBlock() {
    while (!m_tokens.TakeWord("BEGIN")) {
      if (m_tokens.Next().kind == Token::End) m_tokens.Fail("missing BEGIN");
    }
    int depth = 1;
    while (depth > 0) {
      Token token = m_tokens.Next();
      if (token.kind == Token::End) m_tokens.Fail("missing END");
      if (token.kind == Token::Word && token.text == "BEGIN") ++depth;
      if (token.kind == Token::Word && token.text == "END") --depth;
    }
  }

  void Statement() {
    if (m_tokens.TakeWord("LANGUAGE")) {
      const long primary = Value();
      Comma();
      // The primary language sits in the low ten bits and the sublanguage above them: German is
      // 0x07 | (0x01 << 10) = 0x407. It holds for the dialogs that follow, until the next
      // LANGUAGE.
      m_language = static_cast<int>(primary | (Value() << 10));
      return;
    }
    Token name = m_tokens.Next();
    Token type = m_tokens.Next();
    // The name of a VERSIONINFO is not resolved, since its id is not used and an undefined name
    // would stop the parse.
    const int id = name.kind == Token::Number ? static_cast<int>(name.number)
                   : name.kind == Token::Word && type.text != "VERSIONINFO" ? static_cast<int>(Symbol(name.text))
                                                                           : 0;
    if (type.text == "DIALOGEX" || type.text == "DIALOG") {
      Dialog(id, type.text == "DIALOGEX");
    } else if (type.text == "ICON") {
      m_script.icons[id] = String();
    } else if (type.text == "BITMAP") {
      m_script.bitmaps[id] = String();
    } else if (type.text == "CURSOR") {
      m_script.cursors[id] = String();
    } else if (type.text == "VERSIONINFO") {
      VersionInfo();
    } else if (type.text == "RT_MANIFEST" || type.text == "24" || type.text == "MESSAGETABLE") {
      // The string is read and dropped, so that the next statement starts at its own first token.
      String();
    } else {
      m_tokens.Fail("unknown resource type " + type.text);
    }
  }

  // As windres makes a dialog's style: without STYLE it is WS_POPUP |
  // WS_BORDER | WS_SYSMENU; STYLE starts from nothing but the WS_CAPTION and
  // DS_SETFONT that a CAPTION or FONT before it brought, and a CAPTION or
  // FONT after it adds those bits again. Without DS_SETFONT no font is stored.
  void Dialog(int id, bool extended) {
    DialogTemplate dialog;
    dialog.id = id;
    dialog.extended = extended;
    dialog.language = m_language;
    dialog.x = static_cast<int>(Value());
    Comma();
    dialog.y = static_cast<int>(Value());
    Comma();
    dialog.cx = static_cast<int>(Value());
    Comma();
    dialog.cy = static_cast<int>(Value());
    dialog.style = WS_POPUP | WS_BORDER | WS_SYSMENU;
    // Kept apart from dialog.style, which already holds the defaults that a STYLE must replace.
    // For CAPTION followed by "STYLE WS_POPUP" it holds WS_CAPTION, then WS_CAPTION | WS_POPUP,
    // and that becomes the style, without WS_SYSMENU.
    DWORD styleStatement = 0;
    while (!m_tokens.TakeWord("BEGIN")) {
      Token option = m_tokens.Next();
      if (option.text == "STYLE") {
        ApplyStyle(styleStatement);
        dialog.style = styleStatement;
      } else if (option.text == "EXSTYLE") {
        dialog.exStyle = static_cast<DWORD>(Value());
      } else if (option.text == "CAPTION") {
        dialog.caption = String();
        dialog.style |= WS_CAPTION;
        styleStatement |= WS_CAPTION;
      } else if (option.text == "FONT") {
        dialog.style |= DS_SETFONT;
        styleStatement |= DS_SETFONT;
        Font(dialog);
      } else {
        m_tokens.Fail("unknown dialog option " + option.text);
      }
    }
    // Tested after the last option, because a STYLE behind the FONT can still clear the bit with
    // NOT DS_SETFONT.
    if (!(dialog.style & DS_SETFONT)) {
      dialog.fontSize = dialog.fontWeight = dialog.fontItalic = dialog.fontCharset = 0;
      dialog.fontName.clear();
    }
    while (!m_tokens.TakeWord("END")) dialog.controls.push_back(Control());
    // Reached only behind END: if that is missing, Control meets the End token and fails. A later
    // dialog with the same id replaces this one, even in another language.
    m_script.dialogs[id] = dialog;
  }

  // FONT size, "face"[, weight[, italic[, charset]]]. An extended template
  // stores all five; windres puts charset 1 where the statement gives none.
  void Font(DialogTemplate& dialog) {
    dialog.fontSize = static_cast<int>(Value());
    Comma();
    dialog.fontName = String();
    dialog.fontWeight = dialog.fontItalic = 0;
    dialog.fontCharset = dialog.extended ? 1 : 0;
    // In the order of the statement; the first missing comma ends the list and leaves the
    // remaining defaults.
    int* const extras[] = {&dialog.fontWeight, &dialog.fontItalic, &dialog.fontCharset};
    for (int* extra : extras) {
      if (!m_tokens.TakePunct(',')) break;
      const int value = static_cast<int>(Value());
      // A plain DIALOG still has to consume the values but does not store them. With a weight of
      // 400 and nothing more, DIALOGEX gets 400, 0, 1 and DIALOG gets 0, 0, 0.
      if (dialog.extended) *extra = value;
    }
  }

  void Rectangle(ControlTemplate& control) {
    control.x = static_cast<int>(Value());
    Comma();
    control.y = static_cast<int>(Value());
    Comma();
    control.cx = static_cast<int>(Value());
    Comma();
    // A comma behind the height is left for the caller, which tells by it whether optional parts
    // follow.
    control.cy = static_cast<int>(Value());
  }

  // A control's text: a string, or a resource id (the bitmap of an SS_BITMAP static).
  void Title(ControlTemplate& control) {
    if (m_tokens.Peek().kind == Token::String) {
      control.text = String();
    } else {
      control.imageId = static_cast<int>(Value());
    }
  }

  // Windows finds the predefined classes whatever the case (windres stores
  // "Static" as "STATIC"); the simulated dialogs know them by one spelling.
  static std::string ClassName(const std::string& name) {
    static const char* const predefined[] = {"Button", "Edit", "Static", "ListBox", "ScrollBar", "ComboBox"};
    const auto sameLetter = [](char a, char b) {
      return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    for (const std::string known : predefined) {
      // The form with both end iterators also compares lengths, so "Stat" does not match "Static".
      // A name that is not predefined is returned as written.
      if (std::equal(name.begin(), name.end(), known.begin(), known.end(), sameLetter)) return known;
    }
    return name;
  }

  // What windres (binutils 2.40) makes of a control statement: WS_CHILD |
  // WS_VISIBLE, then the statement's default style when it gives none, or
  // its base style changed by the expression it gives. The base lacks the
  // default's WS_GROUP for LTEXT, so "LTEXT ..., WS_DISABLED" loses WS_GROUP.
  ControlTemplate Control() {
    struct Statement {
      const char* className;
      DWORD defaultStyle;
      DWORD baseStyle;
    };
    static const std::map<std::string, Statement> statements = {
        {"DEFPUSHBUTTON", {"Button", BS_DEFPUSHBUTTON | WS_TABSTOP, BS_DEFPUSHBUTTON | WS_TABSTOP}},
        {"PUSHBUTTON", {"Button", BS_PUSHBUTTON | WS_TABSTOP, BS_PUSHBUTTON | WS_TABSTOP}},
        {"AUTOCHECKBOX", {"Button", BS_AUTOCHECKBOX | WS_TABSTOP, BS_AUTOCHECKBOX | WS_TABSTOP}},
        {"LTEXT", {"Static", SS_LEFT | WS_GROUP, SS_LEFT}},
    };
    ControlTemplate control;
    Token keyword = m_tokens.Next();
    control.keyword = keyword.text;
    // Set before a style expression is applied, so that NOT WS_VISIBLE can take the bit away.
    control.style = WS_CHILD | WS_VISIBLE;
    if (keyword.text == "CONTROL") {
      Title(control);
      Comma();
      control.id = static_cast<int>(Value());
      Comma();
      control.className = ClassName(String());
      Comma();
      // CONTROL gives its style before the rectangle; the short statements below give it after. No
      // default such as WS_TABSTOP is added here.
      ApplyStyle(control.style);
      Comma();
      Rectangle(control);
      if (m_tokens.TakePunct(',')) control.exStyle = static_cast<DWORD>(Value());
      return control;
    }
    auto statement = statements.find(keyword.text);
    if (statement == statements.end()) m_tokens.Fail("unknown control statement " + keyword.text);
    control.className = statement->second.className;
    Title(control);
    Comma();
    control.id = static_cast<int>(Value());
    Comma();
    Rectangle(control);
    if (m_tokens.TakePunct(',')) {
      // The base goes in first so that the expression can remove from it: a PUSHBUTTON with NOT
      // WS_TABSTOP loses its tab stop.
      control.style |= statement->second.baseStyle;
      ApplyStyle(control.style);
      if (m_tokens.TakePunct(',')) control.exStyle = static_cast<DWORD>(Value());
    } else {
      control.style |= statement->second.defaultStyle;
    }
    return control;
  }

  Tokens& m_tokens;
  ResourceScript& m_script;
  int m_language = 0;  // of the LANGUAGE statement before
};

}  // namespace

// The pointer leads into this object's own dialogs, so it must not outlive the ResourceScript; an
// unknown id gives null.
const DialogTemplate* ResourceScript::Dialog(int id) const {
  auto found = dialogs.find(id);
  return found == dialogs.end() ? nullptr : &found->second;
}

ResourceScript ParseResourceScript(const std::string& rcPath) {
  ResourceScript script;
  // Tokenize fills script.symbols while it runs, so this must come before the Parser, which looks
  // names up there.
  Tokens tokens(Tokenize(rcPath, script.symbols), rcPath);
  Parser(tokens, script).Run();
  return script;
}

}  // namespace sim
