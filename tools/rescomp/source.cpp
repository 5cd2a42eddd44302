#include "source.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "cp1252.h"

namespace {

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
      else throw Failure{t.line, "unknown statement '" + t.text + "'"};
    }
  }

 private:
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
    for (const Picture& q : res_.pictures)
      if (q.type == type && q.id == p.id && (type != RES_ICON || q.width == p.width))
        throw Failure{line, "picture " + std::to_string(p.id) + " defined twice"};
    for (int y = 0; y < p.height; ++y) {
      const Token& row = Next("pixel row");
      if (row.quoted || int(row.text.size()) != p.width)
        throw Failure{row.line, "pixel row of " + std::to_string(p.width) + " characters expected"};
      for (char c : row.text) p.pixels.push_back(Pixel(type, c, row.line));
    }
    res_.pictures.push_back(std::move(p));
  }

  // '0'..'9', 'A'..'F': the palette; '.' transparent; '~' inverts the screen.
  static std::uint32_t Pixel(int type, char c, int line) {
    if (c == '.' && type != RES_BITMAP) return 0x00000000u;
    if (c == '~' && type == RES_CURSOR) return 0x00FFFFFFu;
    int index = -1;
    if (c >= '0' && c <= '9') index = c - '0';
    else if (c >= 'A' && c <= 'F') index = c - 'A' + 10;
    if (index < 0 || (type == RES_CURSOR && index != 0 && index != 15))
      throw Failure{line, std::string("pixel '") + c + "' not allowed here"};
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
