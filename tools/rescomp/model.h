// What the resource sources of one program hold, ready to be written out.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct MenuEntry {
  int kind = 0;       // 0 command, 1 popup, 2 separator (as ResMenuItem::Kind)
  int depth = 0;
  bool grayed = false;
  bool checked = false;
  unsigned id = 0;
  std::string text;   // Windows-1252
};

struct BarEntry {
  bool separator = false;
  unsigned command = 0;
  unsigned bitmap = 0;
};

struct Picture {
  int type = 0;       // RES_BITMAP, RES_ICON, RES_CURSOR
  unsigned id = 0;
  int width = 0, height = 0;
  int hotX = 0, hotY = 0;
  std::vector<std::uint32_t> pixels;
};

// A control of a dialog template; positions in dialog units.
struct DialogItem {
  int cls = 0;        // RES_CTL_* of platform/resource.h
  int id = -1;        // -1 for a control without id
  std::string text;   // Windows-1252
  int x = 0, y = 0, cx = 0, cy = 0;
  std::uint32_t style = 0;  // window and class style bits
  unsigned image = 0; // icon or bitmap resource shown by an image control
};

struct Dialog {
  unsigned id = 0;
  std::string caption;  // Windows-1252
  std::string font;
  int points = 8;
  int cx = 0, cy = 0;
  std::vector<DialogItem> items;  // in creation (and tab) order
};

struct Resources {
  std::map<unsigned, std::string> strings;  // Windows-1252
  std::map<unsigned, std::vector<MenuEntry>> menus;
  std::map<unsigned, std::vector<BarEntry>> toolBars;
  std::vector<Picture> pictures;
  std::map<unsigned, Dialog> dialogs;
};
