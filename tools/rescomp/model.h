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

struct Resources {
  std::map<unsigned, std::string> strings;  // Windows-1252
  std::map<unsigned, std::vector<MenuEntry>> menus;
  std::map<unsigned, std::vector<BarEntry>> toolBars;
  std::vector<Picture> pictures;
};
