// Program resources by id: strings, menus, the tool bar, bitmaps, icons, cursors.
//
// Each program links one table of resources generated at build time from its
// folder in res/ (ArdentaResources for the hall program) and selects it with
// UseResources() before anything loads a resource. Texts are Windows-1252.
// No Qt here: the layer above includes this header too.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/controlstyles.h"
#include <string>
#include <vector>

// ---- Images -------------------------------------------------------------

// A decoded picture: pixels row by row from the top, each 0xAARRGGBB in a
// uint32_t (the layout of QImage::Format_ARGB32). Alpha is 0 where an icon or a
// cursor is transparent, 255 elsewhere; bitmaps are fully opaque. A cursor
// pixel RES_PIXEL_INVERT (alpha 0, white) inverts the screen below it.
constexpr std::uint32_t RES_PIXEL_INVERT = 0x00FFFFFFu;

struct ResImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // width * height
  std::uint32_t Pixel(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// An icon: the same picture in several sizes (32 x 32 and 16 x 16).
struct ResIcon {
  std::vector<ResImage> images;
  // The image of exactly that size, else the largest one; null when empty.
  const ResImage* Image(int size) const;
};

// A cursor: 32 x 32 picture and the hot spot inside it.
struct ResCursor {
  ResImage image;
  int hotX = 0;
  int hotY = 0;
};

// Loaded once, shared, never freed: the pointers stay valid for the whole run.
// Null when the selected table has no such resource.
const ResImage* LoadBitmapResource(unsigned id);
const ResIcon* LoadIconResource(unsigned id);
const ResCursor* LoadCursorResource(unsigned id);

// ---- Strings ------------------------------------------------------------

// Copies string `id` into buffer (at most max - 1 bytes, always terminated when
// max > 0). Returns the number of bytes copied; 0 and an empty buffer when the
// id is unknown.
int LoadString(unsigned id, char* buffer, int max);

// The whole string, or null when the id is unknown.
const char* FindResourceString(unsigned id);

// ---- Menus --------------------------------------------------------------

struct ResMenuItem {
  enum Kind { Command, Popup, Separator };
  Kind kind = Command;
  unsigned id = 0;       // command id (0 for popups and separators)
  std::string text;      // with '&' before the mnemonic; "\t" before accelerator text
  bool grayed = false;   // initial state
  bool checked = false;  // initial state
  std::vector<ResMenuItem> items;  // a popup's items
};

struct ResMenu {
  std::vector<ResMenuItem> items;  // the menu bar's (or a popup menu's) items
};

// False (and an empty menu) when the id is unknown.
bool LoadMenuResource(unsigned id, ResMenu& menu);

// ---- Tool bars ----------------------------------------------------------

struct ResToolBarGadget {
  bool separator = false;
  unsigned command = 0;  // command id of a button
  unsigned bitmap = 0;   // bitmap resource id of the button's glyph
};

struct ResToolBar {
  std::vector<ResToolBarGadget> gadgets;  // in order, left to right
};

// The main program's tool bar is id 1000, like its menu.
bool LoadToolBarResource(unsigned id, ResToolBar& bar);

// ---- Dialogs ------------------------------------------------------------
// A dialog template: caption, font and size in dialog units, and its controls
// in creation (and tab) order. Classes and style bits: platform/controlstyles.h.

struct ResDialogItem {
  int cls = 0;          // RES_CTL_BUTTON, RES_CTL_EDIT, ...
  int id = -1;          // -1: a control without id (a label)
  std::string text;     // Windows-1252, with '&' before the mnemonic
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  std::uint32_t style = 0;
  unsigned image = 0;   // icon or bitmap resource of an image control; 0 = none
  const char* ClassName() const;  // "BUTTON", "EDIT", "STATIC", "LISTBOX", "COMBOBOX"
};

struct ResDialog {
  std::string caption;
  std::string font;     // the face as written; platform maps it (MapFontFace)
  int points = 8;
  int cx = 0, cy = 0;   // dialog units
  std::vector<ResDialogItem> items;
  const ResDialogItem* Find(int id) const;  // null when absent
};

// False (and an empty template) when the id is unknown.
bool LoadDialogResource(unsigned id, ResDialog& dialog);

// ---- The tables ---------------------------------------------------------
// The generated form of res/: flat, constant, no constructors at start-up.

struct ResStringData {
  unsigned id;
  const char* text;  // Windows-1252, terminated
};

struct ResMenuData {      // one item; a menu's items follow its header in order
  unsigned menuId;        // the menu resource the item belongs to
  unsigned char kind;     // ResMenuItem::Kind
  unsigned char depth;    // 0 = menu bar level, 1 = inside a popup, ...
  unsigned char grayed;
  unsigned char checked;
  unsigned id;
  const char* text;
};

struct ResToolBarData {
  unsigned barId;
  unsigned char separator;
  unsigned command;
  unsigned bitmap;
};

enum : unsigned char { RES_BITMAP = 1, RES_ICON = 2, RES_CURSOR = 3 };

struct ResImageData {  // one picture; an icon has one entry per size
  unsigned char type;  // RES_BITMAP, RES_ICON, RES_CURSOR
  unsigned id;
  int width, height;
  int hotX, hotY;              // cursors only
  const std::uint32_t* pixels;  // width * height, 0xAARRGGBB
};

struct ResDialogItemData {
  int cls;
  int id;
  const char* text;
  int x, y, cx, cy;
  std::uint32_t style;
  unsigned image;
};

struct ResDialogData {
  unsigned id;
  const char* caption;
  const char* font;
  int points;
  int cx, cy;
  std::size_t firstItem, itemCount;  // its controls in the item table
};

struct ResModule {
  const char* name;
  const ResStringData* strings; std::size_t stringCount;  // sorted by id
  const ResMenuData* menus; std::size_t menuCount;
  const ResToolBarData* toolBars; std::size_t toolBarCount;
  const ResImageData* images; std::size_t imageCount;
  const ResDialogData* dialogs = nullptr; std::size_t dialogCount = 0;  // sorted by id
  const ResDialogItemData* dialogItems = nullptr; std::size_t dialogItemCount = 0;
};

// Selects the table every loader reads. Loaded images and cursors of a table
// selected before stay valid.
void UseResources(const ResModule& module);
const ResModule* CurrentResources();

// The hall program's table (res/ardenta).
extern const ResModule ArdentaResources;
