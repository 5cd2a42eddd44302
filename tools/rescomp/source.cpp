/*
 * Reads one resource source file into the shared Resources: Tokenize splits the text into words
 * and quoted texts, each with its line, and Parser walks those tokens statement by statement,
 * adding strings, menus, tool bars, pictures and dialogs. Every error throws a Failure carrying a
 * line, which ReadSource catches and turns into "path:line: message". Statements parsed before a
 * failure stay in res. Because several files can be read into the same Resources, the "defined
 * twice" checks also catch an id repeated in another file.
 */
#include "source.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "cp1252.h"
#include "platform/controlstyles.h"

namespace {

// The values stored in Picture::type.
enum : int { RES_BITMAP = 1, RES_ICON = 2, RES_CURSOR = 3 };

struct Token {
  bool quoted = false;
  std::string text;  // a word, or a quoted text after its escapes (UTF-8)
  int line = 0;
};

struct Failure {
  int line;
  std::string message;
};

// A "#" outside quotes comments out the rest of its line; a word ends only at white space, so a
// quote inside a word is part of it.
std::vector<Token> Tokenize(const std::string& src) {
  std::vector<Token> tokens;
  int line = 1;
  std::size_t i = 0;
  while (i < src.size()) {
    char c = src[i];
    if (c == '\n') { ++line; ++i; continue; }
    if (std::isspace(static_cast<unsigned char>(c))) { ++i; continue; }
    if (c == '#') {
      while (i < src.size() && src[i] != '\n') ++i;
      continue;
    }
    Token t;
    t.line = line;
    if (c == '"') {
      t.quoted = true;
      ++i;
      for (;;) {
        // A quoted text cannot run over a line end; a newline inside it is written as \n.
        if (i >= src.size() || src[i] == '\n') throw Failure{line, "unterminated text"};
        char d = src[i++];
        if (d == '"') break;
        if (d != '\\') { t.text.push_back(d); continue; }
        if (i >= src.size()) throw Failure{line, "unterminated text"};
        char e = src[i++];
        switch (e) {
          case 'n': t.text.push_back('\n'); break;
          case 't': t.text.push_back('\t'); break;
          case '"': t.text.push_back('"'); break;
          case '\\': t.text.push_back('\\'); break;
          default: throw Failure{line, std::string("unknown escape \\") + e};
        }
      }
    } else {
      while (i < src.size() && !std::isspace(static_cast<unsigned char>(src[i]))) t.text.push_back(src[i++]);
    }
    tokens.push_back(std::move(t));
  }
  return tokens;
}

// 16-colour palette in its usual index order, as 0xRRGGBB.
const std::uint32_t kPalette[16] = {
  0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
  0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

class Parser {
 public:
  Parser(std::vector<Token> tokens, Resources& res) : tokens_(std::move(tokens)), res_(res) {}

  void Run() {
    while (pos_ < tokens_.size()) {
      const Token& t = Word();
      if (t.text == "string") String();
      else if (t.text == "menu") Menu();
      else if (t.text == "toolbar") ToolBar();
      else if (t.text == "bitmap") Image(RES_BITMAP);
      else if (t.text == "icon") Image(RES_ICON);
      else if (t.text == "cursor") Image(RES_CURSOR);
      else if (t.text == "dialog") Dialog();
      else throw Failure{t.line, "unknown statement '" + t.text + "'"};
    }
  }

 private:
  // The line for an error: the next token's, or at the end of the input the last token's, so a
  // "missing" error points where the file stops; 1 for an empty file.
  int Line() const { return pos_ < tokens_.size() ? tokens_[pos_].line : (tokens_.empty() ? 1 : tokens_.back().line); }

  const Token& Next(const char* what) {
    if (pos_ >= tokens_.size()) throw Failure{Line(), std::string("missing ") + what};
    return tokens_[pos_++];
  }
  const Token& Word() {
    const Token& t = Next("statement");
    if (t.quoted) throw Failure{t.line, "a word was expected, not a text"};
    return t;
  }
  bool PeekWord(const char* word) const {
    return pos_ < tokens_.size() && !tokens_[pos_].quoted && tokens_[pos_].text == word;
  }
  bool PeekText() const { return pos_ < tokens_.size() && tokens_[pos_].quoted; }

  long Number(const char* what, long lo, long hi) {
    const Token& t = Next(what);
    // Digits only, so no sign is accepted, and at most nine of them, so stol cannot overflow a
    // long.
    if (t.quoted || t.text.empty() || t.text.size() > 9) throw Failure{t.line, std::string("bad ") + what};
    for (char c : t.text)
      if (!std::isdigit(static_cast<unsigned char>(c))) throw Failure{t.line, std::string("bad ") + what + " '" + t.text + "'"};
    long v = std::stol(t.text);
    if (v < lo || v > hi) throw Failure{t.line, std::string(what) + " out of range"};
    return v;
  }
  unsigned Id() { return unsigned(Number("id", 1, 65535)); }

  std::string Text() {
    const Token& t = Next("text");
    if (!t.quoted) throw Failure{t.line, "a quoted text was expected"};
    std::string out, error;
    if (!Utf8ToCp1252(t.text, out, error)) throw Failure{t.line, error};
    return out;
  }

  void String() {
    int line = Line();
    unsigned id = Id();
    std::string text = Text();
    while (PeekText()) text += Text();
    if (!res_.strings.emplace(id, text).second) throw Failure{line, "string " + std::to_string(id) + " defined twice"};
  }

  void Flags(MenuEntry& e) {
    for (;;) {
      if (PeekWord("grayed")) { e.grayed = true; ++pos_; }
      else if (PeekWord("checked")) { e.checked = true; ++pos_; }
      else return;
    }
  }

  // A menu is stored as a flat list: each entry records the depth it stands at, a popup raises the
  // depth of the entries after it, and "end" closes the innermost popup or, at depth 0, the menu;
  // "end" itself is not stored.
  void Menu() {
    int line = Line();
    unsigned id = Id();
    if (res_.menus.count(id)) throw Failure{line, "menu " + std::to_string(id) + " defined twice"};
    std::vector<MenuEntry> items;
    int depth = 0;
    for (;;) {
      const Token& t = Word();
      MenuEntry e;
      e.depth = depth;
      if (t.text == "end") {
        if (depth == 0) break;
        --depth;
        continue;
      }
      // Tested before the entry is added: entries at depth 8 pass, so a popup there is allowed,
      // but any entry inside it fails.
      if (depth > 8) throw Failure{t.line, "popups nested too deep"};
      if (t.text == "item") {
        e.kind = 0;
        e.id = Id();
        e.text = Text();
        Flags(e);
      } else if (t.text == "separator") {
        e.kind = 2;
      } else if (t.text == "popup") {
        e.kind = 1;
        e.text = Text();
        Flags(e);
        ++depth;
      } else {
        throw Failure{t.line, "unknown menu entry '" + t.text + "'"};
      }
      items.push_back(std::move(e));
    }
    res_.menus.emplace(id, std::move(items));
  }

  void ToolBar() {
    int line = Line();
    unsigned id = Id();
    if (res_.toolBars.count(id)) throw Failure{line, "tool bar " + std::to_string(id) + " defined twice"};
    std::vector<BarEntry> gadgets;
    for (;;) {
      const Token& t = Word();
      if (t.text == "end") break;
      BarEntry g;
      if (t.text == "button") {
        g.command = Id();
        g.bitmap = Id();
      } else if (t.text == "separator") {
        g.separator = true;
      } else {
        throw Failure{t.line, "unknown tool-bar entry '" + t.text + "'"};
      }
      gadgets.push_back(g);
    }
    res_.toolBars.emplace(id, std::move(gadgets));
  }

  void Image(int type) {
    int line = Line();
    Picture p;
    p.type = type;
    p.id = Id();
    p.width = int(Number("width", 1, 256));
    p.height = int(Number("height", 1, 256));
    if (type == RES_CURSOR) {
      p.hotX = int(Number("hot spot x", 0, p.width - 1));
      p.hotY = int(Number("hot spot y", 0, p.height - 1));
    }
    // Icons may share an id when their widths differ; bitmaps and cursors must have an id of their
    // own within their type.
    for (const Picture& q : res_.pictures)
      if (q.type == type && q.id == p.id && (type != RES_ICON || q.width == p.width))
        throw Failure{line, "picture " + std::to_string(p.id) + " defined twice"};
    // Each row is one word of exactly width characters; pixels are stored row by row, top first.
    for (int y = 0; y < p.height; ++y) {
      const Token& row = Next("pixel row");
      if (row.quoted || int(row.text.size()) != p.width)
        throw Failure{row.line, "pixel row of " + std::to_string(p.width) + " characters expected"};
      for (char c : row.text) p.pixels.push_back(Pixel(type, c, row.line));
    }
    res_.pictures.push_back(std::move(p));
  }

  // dialog <id> "<caption>" <cx> <cy> [font "<face>" <points>]
  //   <class> <id or -> "<text>" <x> <y> <cx> <cy> [style words]
  // end
  void Dialog() {
    int line = Line();
    ::Dialog d;
    d.id = Id();
    if (res_.dialogs.count(d.id)) throw Failure{line, "dialog " + std::to_string(d.id) + " defined twice"};
    d.caption = Text();
    d.cx = int(Number("width", 1, 2000));
    d.cy = int(Number("height", 1, 2000));
    if (PeekWord("font")) {
      ++pos_;
      d.font = Text();
      d.points = int(Number("point size", 4, 72));
    }
    for (;;) {
      const Token& t = Word();
      if (t.text == "end") break;
      DialogItem item;
      int itemLine = t.line;
      if (t.text == "button") item.cls = RES_CTL_BUTTON;
      else if (t.text == "edit") item.cls = RES_CTL_EDIT;
      else if (t.text == "static") item.cls = RES_CTL_STATIC;
      else if (t.text == "listbox") item.cls = RES_CTL_LISTBOX;
      else if (t.text == "combobox") item.cls = RES_CTL_COMBOBOX;
      else throw Failure{t.line, "unknown control class '" + t.text + "'"};
      // "-" leaves the id at -1, and such controls are never compared in the duplicate check.
      if (PeekWord("-")) ++pos_;
      else {
        item.id = int(Number("control id", 0, 65534));
        for (const DialogItem& other : d.items)
          if (other.id == item.id) throw Failure{itemLine, "control id " + std::to_string(item.id) + " used twice"};
      }
      item.text = Text();
      item.x = int(Number("x", 0, 2000));
      item.y = int(Number("y", 0, 2000));
      item.cx = int(Number("width", 0, 2000));
      item.cy = int(Number("height", 0, 2000));
      // With a dialog 100 wide, a control at x 90 and 20 wide ends at 110 and is rejected.
      if (item.x + item.cx > d.cx || item.y + item.cy > d.cy) throw Failure{itemLine, "control outside the dialog"};
      item.style = WS_VISIBLE | DefaultStyle(item.cls);
      bool kindSet = false;
      // Style words must stand on the class word's line; a word on a later line starts the next
      // control or "end".
      while (pos_ < tokens_.size() && !tokens_[pos_].quoted && tokens_[pos_].line == itemLine) {
        const Token& w = tokens_[pos_++];
        if (w.text == "image") {
          // "image" takes the token that follows as a resource id, wherever it stands.
          item.image = Id();
          continue;
        }
        std::uint32_t bits = 0, mask = 0;
        if (!StyleWord(item.cls, w.text, bits, mask)) throw Failure{w.line, "unknown style '" + w.text + "' for " + t.text};
        // A kind word clears the bits under its mask before setting its own: "default" on a button
        // clears BS_TYPEMASK and sets BS_DEFPUSHBUTTON; a second kind word on one control is an
        // error.
        if (mask) {
          if (kindSet) throw Failure{w.line, "two kinds given for one control"};
          kindSet = true;
          item.style = (item.style & ~mask) | bits;
        } else if (w.text == "hidden") {
          // "hidden" carries no bits and no mask; it is the one word that clears a bit, removing
          // WS_VISIBLE set above.
          item.style &= ~WS_VISIBLE;
        } else {
          item.style |= bits;
        }
      }
      d.items.push_back(std::move(item));
    }
    res_.dialogs.emplace(d.id, std::move(d));
  }

  static std::uint32_t DefaultStyle(int cls) {
    switch (cls) {
      case RES_CTL_EDIT: return ES_AUTOHSCROLL;
      case RES_CTL_LISTBOX: return LBS_NOTIFY;
      case RES_CTL_COMBOBOX: return CBS_DROPDOWNLIST;
      default: return 0;
    }
  }

  // A style word: bits to set; mask non-zero when the word names the control's kind.
  static bool StyleWord(int cls, const std::string& w, std::uint32_t& bits, std::uint32_t& mask) {
    struct Word { int cls; const char* word; std::uint32_t bits; std::uint32_t mask; };
    static const Word words[] = {
      {0, "tabstop", WS_TABSTOP, 0}, {0, "group", WS_GROUP, 0}, {0, "disabled", WS_DISABLED, 0},
      {0, "hidden", 0, 0}, {0, "vscroll", WS_VSCROLL, 0}, {0, "hscroll", WS_HSCROLL, 0}, {0, "border", WS_BORDER, 0},
      {RES_CTL_BUTTON, "push", BS_PUSHBUTTON, BS_TYPEMASK}, {RES_CTL_BUTTON, "default", BS_DEFPUSHBUTTON, BS_TYPEMASK},
      {RES_CTL_BUTTON, "check", BS_CHECKBOX, BS_TYPEMASK}, {RES_CTL_BUTTON, "autocheck", BS_AUTOCHECKBOX, BS_TYPEMASK},
      {RES_CTL_BUTTON, "radio", BS_RADIOBUTTON, BS_TYPEMASK}, {RES_CTL_BUTTON, "3state", BS_3STATE, BS_TYPEMASK},
      {RES_CTL_BUTTON, "auto3state", BS_AUTO3STATE, BS_TYPEMASK}, {RES_CTL_BUTTON, "groupbox", BS_GROUPBOX, BS_TYPEMASK},
      {RES_CTL_BUTTON, "autoradio", BS_AUTORADIOBUTTON, BS_TYPEMASK},
      {RES_CTL_BUTTON, "icon", BS_ICON, 0}, {RES_CTL_BUTTON, "bitmap", BS_BITMAP, 0},
      {RES_CTL_STATIC, "left", SS_LEFT, SS_TYPEMASK}, {RES_CTL_STATIC, "center", SS_CENTER, SS_TYPEMASK},
      {RES_CTL_STATIC, "right", SS_RIGHT, SS_TYPEMASK}, {RES_CTL_STATIC, "icon", SS_ICON, SS_TYPEMASK},
      {RES_CTL_STATIC, "bitmap", SS_BITMAP, SS_TYPEMASK}, {RES_CTL_STATIC, "noprefix", SS_NOPREFIX, 0},
      {RES_CTL_EDIT, "center", ES_CENTER, 3}, {RES_CTL_EDIT, "right", ES_RIGHT, 3},
      {RES_CTL_EDIT, "multiline", ES_MULTILINE, 0}, {RES_CTL_EDIT, "password", ES_PASSWORD, 0},
      {RES_CTL_EDIT, "readonly", ES_READONLY, 0},
      {RES_CTL_LISTBOX, "sort", LBS_SORT, 0},
      {RES_CTL_COMBOBOX, "simple", CBS_SIMPLE, CBS_TYPEMASK}, {RES_CTL_COMBOBOX, "dropdown", CBS_DROPDOWN, CBS_TYPEMASK},
      {RES_CTL_COMBOBOX, "dropdownlist", CBS_DROPDOWNLIST, CBS_TYPEMASK}, {RES_CTL_COMBOBOX, "sort", CBS_SORT, 0},
    };
    // Entries with class 0 apply to every class, and the first match wins, so "icon" is the
    // BS_ICON flag on a button but the SS_ICON kind on a static; "center" and "right" on an edit
    // replace its low two bits.
    for (const Word& x : words)
      if ((x.cls == 0 || x.cls == cls) && w == x.word) {
        bits = x.bits;
        mask = x.mask;
        return true;
      }
    return false;
  }

  // '0'..'9', 'A'..'F': the palette; '.' transparent; '~' inverts the screen.
  static std::uint32_t Pixel(int type, char c, int line) {
    // "." is transparent only in icons and cursors; in a bitmap it falls through to the error
    // below.
    if (c == '.' && type != RES_BITMAP) return 0x00000000u;
    // Alpha 0 like ".", but with all colour bits set to tell the two apart.
    if (c == '~' && type == RES_CURSOR) return 0x00FFFFFFu;
    int index = -1;
    if (c >= '0' && c <= '9') index = c - '0';
    else if (c >= 'A' && c <= 'F') index = c - 'A' + 10;
    // A cursor takes only palette entries 0 and 15, black and white, besides "." and "~".
    if (index < 0 || (type == RES_CURSOR && index != 0 && index != 15))
      throw Failure{line, std::string("pixel '") + c + "' not allowed here"};
    // Opaque alpha in the top byte: 'C' is index 12, giving 0xFF0000FF.
    return 0xFF000000u | kPalette[index];
  }

  std::vector<Token> tokens_;
  std::size_t pos_ = 0;
  Resources& res_;
};

}  // namespace

bool ReadSource(const std::string& path, Resources& res, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::stringstream buf;
  buf << in.rdbuf();
  try {
    Parser(Tokenize(buf.str()), res).Run();
  } catch (const Failure& f) {
    error = path + ":" + std::to_string(f.line) + ": " + f.message;
    return false;
  }
  return true;
}
