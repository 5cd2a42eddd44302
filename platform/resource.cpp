/*
 * Looks up strings, menus, tool bars, dialogs and pictures in the tables of the resource module
 * chosen by UseResources. Strings and dialogs are found by binary search, so those tables must be
 * sorted by id; menus and tool bars take every entry of their id in table order; the picture
 * entries of one type and id must be adjacent. Decoded pictures are cached for the whole run under
 * one mutex, keyed by module, type and id, so returned pointers stay valid after switching
 * modules.
 */
#include "platform/resource.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>

namespace {

// Null until UseResources is called, and every lookup then finds nothing.
const ResModule* current = nullptr;

// Decoded pictures, kept for the whole run: (table, type, id) -> object.
using Key = std::tuple<const ResModule*, unsigned char, unsigned>;
// Guards all three caches and the setting of current.
std::mutex cacheLock;
std::map<Key, std::unique_ptr<ResImage>> bitmaps;
std::map<Key, std::unique_ptr<ResIcon>> icons;
std::map<Key, std::unique_ptr<ResCursor>> cursors;

ResImage Decode(const ResImageData& d) {
  ResImage img;
  img.width = d.width;
  img.height = d.height;
  // The pixel count is multiplied in size_t so large sizes do not overflow int.
  img.pixels.assign(d.pixels, d.pixels + std::size_t(d.width) * std::size_t(d.height));
  return img;
}

// The table's entries of one type and id (an icon has one per size).
std::pair<const ResImageData*, const ResImageData*> FindImages(unsigned char type, unsigned id) {
  // A linear search for the first matching entry and then the first non-matching one, so only the
  // first adjacent run is returned; no match gives an empty range.
  if (!current || !current->images) return {nullptr, nullptr};
  const ResImageData* first = current->images;
  const ResImageData* last = first + current->imageCount;
  auto lower = std::find_if(first, last, [&](const ResImageData& d) { return d.type == type && d.id == id; });
  auto upper = std::find_if(lower, last, [&](const ResImageData& d) { return d.type != type || d.id != id; });
  return {lower, upper};
}

// The first call decodes with make and keeps the object; later calls return the same pointer. A
// miss is not cached, and the same id in two modules decodes separately.
template <class T, class Make>
const T* Cached(std::map<Key, std::unique_ptr<T>>& cache, unsigned char type, unsigned id, Make make) {
  std::lock_guard<std::mutex> guard(cacheLock);
  Key key{current, type, id};
  auto it = cache.find(key);
  if (it != cache.end()) return it->second.get();
  auto [lower, upper] = FindImages(type, id);
  if (lower == upper) return nullptr;
  std::unique_ptr<T> object = make(lower, upper);
  const T* result = object.get();
  cache.emplace(key, std::move(object));
  return result;
}

}  // namespace

void UseResources(const ResModule& module) {
  std::lock_guard<std::mutex> guard(cacheLock);
  current = &module;
}

const ResModule* CurrentResources() { return current; }

// ---- Strings --------------------------------------------------------------

const char* FindResourceString(unsigned id) {
  if (!current || !current->strings) return nullptr;
  const ResStringData* first = current->strings;
  const ResStringData* last = first + current->stringCount;
  // Needs the strings sorted by ascending id; with duplicate ids the first one is returned.
  auto it = std::lower_bound(first, last, id, [](const ResStringData& s, unsigned v) { return s.id < v; });
  return it != last && it->id == id ? it->text : nullptr;
}

int LoadString(unsigned id, char* buffer, int max) {
  // max includes the terminator: "Hello" with max 4 gives "Hel" and returns 3; an unknown id gives
  // an empty string and 0.
  if (!buffer || max <= 0) return 0;
  const char* text = FindResourceString(id);
  if (!text) {
    buffer[0] = '\0';
    return 0;
  }
  std::size_t n = std::min(std::strlen(text), std::size_t(max - 1));
  std::memcpy(buffer, text, n);
  buffer[n] = '\0';
  return int(n);
}

// ---- Menus ----------------------------------------------------------------

bool LoadMenuResource(unsigned id, ResMenu& menu) {
  menu.items.clear();
  if (!current || !current->menus) return false;
  bool found = false;
  // levels[d] is the item list that entries of depth d go into.
  std::vector<std::vector<ResMenuItem>*> levels{&menu.items};
  for (std::size_t i = 0; i < current->menuCount; ++i) {
    const ResMenuData& d = current->menus[i];
    if (d.menuId != id) continue;
    found = true;
    // found stays true, so a menu whose entries are all skipped still loads as an empty success.
    if (d.depth >= levels.size()) continue;  // malformed table: no open popup at that depth
    // Shrinking closes deeper popups: after a popup at depth 0 and its child at depth 1, the next
    // depth-0 entry cuts levels to one and lands at the top.
    levels.resize(std::size_t(d.depth) + 1);
    ResMenuItem item;
    item.kind = ResMenuItem::Kind(d.kind);
    item.id = d.id;
    item.text = d.text ? d.text : "";
    item.grayed = d.grayed != 0;
    item.checked = d.checked != 0;
    levels.back()->push_back(std::move(item));
    // This pointer into the parent list stays valid because that list gets no further item until a
    // lower-depth entry has shrunk levels and dropped it.
    if (d.kind == ResMenuItem::Popup) levels.push_back(&levels.back()->back().items);
  }
  return found;
}

// ---- Tool bars ------------------------------------------------------------

bool LoadToolBarResource(unsigned id, ResToolBar& bar) {
  bar.gadgets.clear();
  if (!current || !current->toolBars) return false;
  bool found = false;
  for (std::size_t i = 0; i < current->toolBarCount; ++i) {
    const ResToolBarData& d = current->toolBars[i];
    if (d.barId != id) continue;
    found = true;
    ResToolBarGadget g;
    g.separator = d.separator != 0;
    g.command = d.command;
    g.bitmap = d.bitmap;
    bar.gadgets.push_back(g);
  }
  return found;
}

// ---- Pictures -------------------------------------------------------------

const ResImage* ResIcon::Image(int size) const {
  // An exact square size wins; otherwise the widest image, so asking for 24 from sizes 16 and 32
  // gives 32; an icon with no images gives null.
  const ResImage* best = nullptr;
  for (const ResImage& img : images) {
    if (img.width == size && img.height == size) return &img;
    if (!best || img.width > best->width) best = &img;
  }
  return best;
}

const ResImage* LoadBitmapResource(unsigned id) {
  // A bitmap uses only the first entry of its run.
  return Cached(bitmaps, RES_BITMAP, id, [](const ResImageData* lo, const ResImageData*) {
    return std::make_unique<ResImage>(Decode(*lo));
  });
}

const ResIcon* LoadIconResource(unsigned id) {
  // An icon keeps one decoded image per entry of its run.
  return Cached(icons, RES_ICON, id, [](const ResImageData* lo, const ResImageData* hi) {
    auto icon = std::make_unique<ResIcon>();
    for (const ResImageData* d = lo; d != hi; ++d) icon->images.push_back(Decode(*d));
    return icon;
  });
}

const ResCursor* LoadCursorResource(unsigned id) {
  return Cached(cursors, RES_CURSOR, id, [](const ResImageData* lo, const ResImageData*) {
    auto cursor = std::make_unique<ResCursor>();
    cursor->image = Decode(*lo);
    cursor->hotX = lo->hotX;
    cursor->hotY = lo->hotY;
    return cursor;
  });
}

// ---- Dialogs --------------------------------------------------------------

const char* ResDialogItem::ClassName() const {
  // An unknown class gives an empty name.
  switch (cls) {
    case RES_CTL_BUTTON: return "BUTTON";
    case RES_CTL_EDIT: return "EDIT";
    case RES_CTL_STATIC: return "STATIC";
    case RES_CTL_LISTBOX: return "LISTBOX";
    case RES_CTL_COMBOBOX: return "COMBOBOX";
    default: return "";
  }
}

const ResDialogItem* ResDialog::Find(int id) const {
  // The first item with the id wins; later duplicates are never returned.
  for (const ResDialogItem& i : items)
    if (i.id == id) return &i;
  return nullptr;
}

bool LoadDialogResource(unsigned id, ResDialog& dialog) {
  // Resetting first means a failed load leaves an empty dialog.
  dialog = ResDialog();
  if (!current || !current->dialogs) return false;
  const ResDialogData* first = current->dialogs;
  const ResDialogData* last = first + current->dialogCount;
  auto it = std::lower_bound(first, last, id, [](const ResDialogData& d, unsigned v) { return d.id < v; });
  if (it == last || it->id != id) return false;
  dialog.caption = it->caption ? it->caption : "";
  dialog.font = it->font ? it->font : "";
  dialog.points = it->points;
  dialog.cx = it->cx;
  dialog.cy = it->cy;
  // The items are the run of itemCount entries at firstItem in the shared item table; a run
  // reaching past the table's end is cut short.
  for (std::size_t k = 0; k < it->itemCount && it->firstItem + k < current->dialogItemCount; ++k) {
    const ResDialogItemData& d = current->dialogItems[it->firstItem + k];
    ResDialogItem item;
    item.cls = d.cls;
    item.id = d.id;
    item.text = d.text ? d.text : "";
    item.x = d.x;
    item.y = d.y;
    item.cx = d.cx;
    item.cy = d.cy;
    item.style = d.style;
    item.image = d.image;
    dialog.items.push_back(std::move(item));
  }
  return true;
}
