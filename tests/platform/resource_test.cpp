/*
 * Checks the resource tables that UseResources selects: strings copied by LoadString or found by
 * FindResourceString, menus loaded as trees, the tool bar, bitmaps, icons and cursors, and dialog
 * templates. The fixture selects the main table before each test. The table test builds a second
 * table and switches between the two. Loaded pictures come back as the same pointers on later
 * loads and remain valid after a switch. Failed loads leave their output empty.
 */
#include "platform/resource.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// The selected table is state that every Load call reads and that another test changes, so each
// test selects it again instead of relying on test order.
class ArdentaResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override { UseResources(ArdentaResources); }
};

// Filling with 'Q' first means a missing terminator would make strlen run into the fill; the check
// requires the return value to equal the copied length without the terminator.
std::string Load(unsigned id) {
  char buf[2048];
  std::memset(buf, 'Q', sizeof buf);
  int n = LoadString(id, buf, int(sizeof buf));
  EXPECT_EQ(n, int(std::strlen(buf))) << id;
  return buf;
}

// ---- Strings ------------------------------------------------------------------

TEST_F(ArdentaResourcesTest, StringsAreWindows1252Bytes) {
  // Non-ASCII bytes are hex escapes. A literal is split after each one so that the following
  // letter is not read as part of the escape: \xFC followed by b would otherwise continue the hex
  // number.
  struct Case { unsigned id; const char* bytes; } cases[] = {
    {1010, "!Ungenug Speicher!"},
    {1011, "!Interne Programmtabellen \xFC" "berf\xFC" "llt!"},
    {1012, "!Versuch um \xDC" "bertragung von Fehldaten!"},
    {1013, "!Datei \"%s\" nicht gefunden!"},
    {1014, "!Datei \"%s\" kann nicht ge\xF6" "ffnet werden!\nWahrscheinlich falscher Name."},
    {1015, "!Datei \"%s\" kann nicht gebildet werden!\nWahrscheinlich falscher Name oder wenig Platz auf der Platte."},
    {1016, "!Datei \"%s\" kann nicht gelesen werden!\nM\xF6glicher Dateischaden."},
    {1017, "!Keine Eintr\xE4ge in Datei \"%s\" m\xF6glich!\nWahrscheinlich wenig Platz auf der Platte."},
    {1018, "!Verzeichnis \"%s\" kann nicht gebildet werden!\nWahrscheinlich falscher Name."},
    {1019, "!N\xE4her nicht spezifizierter Fehler!"},
    {1651, "Schlu\xDF" "folgerung"},
    {1660, "Szenenbeschr."},
    {1681, "W\xC4NDE\nDurchgangsquotient~~~~~%lg Wm^-2^K^-1^\nExterne Temp.~~~~~~~~~~%lg ^o^C"},
    {1687, "\n\nHALLENMASSE\nGrundriss~~~~~~~~~~~~%lg \xD7 %lg m\nH\xF6he~~~~~~~~~~~~~~~~~%lg m"},
    {2521, "Typ:\t\t"},
    {4233, "Werte g\xFCltig bei Lufttemperatur von %3.1lf \xB0" "C"},
    {4601, "W\xE4rmewiderst.d.Kleides\t\t0.75 - 1 clo\nEnergieausgabe\t\t\t%s W/m2\nLuftstr\xF6mungsgeschwind.\t0 - 0.2 m/s\nRel. Luftfeuchtigkeit\t\t30 - 70 %%"},
    {20204, "Dokument wurde ver\xE4ndert.\nWollen Sie es speichern?"},
    {20504, "Zeitangabe in Form \"%s\" erwartet.\n\nLegende: r - Jahr (von %s bis %s), M - Monat,\nd - Tag, h - Stunde, m - Minute, s - Sekunde"},
    {20510, "(nichts)"},
    {21605, "Objekt kann nicht hergestellt werden.\n\nZuerst sind die Objektparameter\nzu spezifizieren."},
    {22106, "Gruppe enth\xE4lt Positionen...\nWollen Sie die Gruppe wirklich beseitigen?"},
  };
  // std::string compares byte for byte, so any change of encoding fails here.
  for (const Case& c : cases) EXPECT_EQ(Load(c.id), c.bytes) << c.id;
}

TEST_F(ArdentaResourcesTest, EveryStringOfTheProgramIsThere) {
  const unsigned ids[] = {
    1010, 1011, 1012, 1013, 1014, 1015, 1016, 1017, 1018, 1019, 1525, 1650, 1651, 1660,
    1670, 1671, 1672, 1673, 1674, 1675, 1676, 1680, 1681, 1682, 1683, 1684, 1685, 1686, 1687,
    1690, 1691, 1692, 1693, 1694, 1695, 1700, 1701, 1702, 1703, 1704, 1705, 1720, 1721, 1722, 1723,
    1740, 1741, 1742, 1743, 1744, 1745, 1746, 1747, 1748, 1749, 1750, 1751, 1760,
    2001, 2501, 2520, 2521, 2522, 2523, 2524, 2525, 3001, 3100, 4210, 4211, 4220,
    4230, 4231, 4232, 4233, 4234, 4235, 4236, 4237, 4250, 4251, 4260, 4261, 4262,
    4270, 4271, 4272, 4273, 4274, 4280, 4281, 4600, 4601, 5001,
    20035, 20200, 20201, 20202, 20203, 20204, 20205, 20206, 20500, 20501, 20503, 20504, 20510,
    21001, 21011, 21511, 21515, 21600, 21601, 21602, 21603, 21604, 21605,
    22100, 22101, 22102, 22103, 22104, 22105, 22106, 22107, 22108, 22109,
  };
  // Checks only that each id is present, not its text.
  for (unsigned id : ids) EXPECT_NE(FindResourceString(id), nullptr) << id;
  // Every byte is one that Windows-1252 defines.
  const ResModule& m = ArdentaResources;
  // Walks every entry of the table up to each text's terminating zero, including ids that no test
  // names.
  for (std::size_t i = 0; i < m.stringCount; ++i)
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(m.strings[i].text); *p; ++p)
      EXPECT_TRUE(*p != 0x81 && *p != 0x8D && *p != 0x8F && *p != 0x90 && *p != 0x9D) << m.strings[i].id;
}

TEST_F(ArdentaResourcesTest, ToolAndLayerHintsFollowTheLineBreak) {
  struct Case { unsigned id; const char* hint; } cases[] = {
    {21011, "Objekthandhabungsinstrument"},
    {21511, "Objektbildungsinstrument"},
    {21515, "Instrument zur Herstellung rechteckiger Objekte"},
    {21001, "Befehl zur Beseitigung ausgew\xE4hlter Objekte"},
    {2001, "Wahl der Infrastrahlerschicht"},
    {2501, "Wahl der Schicht der Warmluftaggregate"},
    {3001, "Wahl der Bau\xF6" "ffnungsschicht"},
    {5001, "Wahl der Daueraufenthaltszonenschicht"},
    {20035, "Befehl zur R\xFC" "ckkehr ins Dokument"},
    {1525, "Befehl zur Aktualisierung (Berechnung)"},
  };
  // Each of these strings has nothing before its line break, and the hint follows it.
  for (const Case& c : cases) EXPECT_EQ(Load(c.id), std::string("\n") + c.hint) << c.id;
}

TEST_F(ArdentaResourcesTest, UnknownIdGivesEmptyBuffer) {
  char buf[16];
  std::memset(buf, 'Q', sizeof buf);
  // An unknown id still writes the terminator at buf[0] and returns 0.
  EXPECT_EQ(LoadString(9999, buf, int(sizeof buf)), 0);
  EXPECT_EQ(buf[0], '\0');
  EXPECT_EQ(FindResourceString(9999), nullptr);
  // Id 0 is not found either.
  EXPECT_EQ(FindResourceString(0), nullptr);
}

TEST_F(ArdentaResourcesTest, BufferLimitIsHonoured) {
  char buf[8];
  std::memset(buf, 'Q', sizeof buf);
  // A size of 5 leaves room for 4 characters and the terminator, so 4 is returned.
  EXPECT_EQ(LoadString(1010, buf, 5), 4);
  EXPECT_STREQ(buf, "!Ung");
  EXPECT_EQ(buf[5], 'Q');  // nothing written past the limit
  // A size of 1 holds only the terminator.
  EXPECT_EQ(LoadString(1010, buf, 1), 0);
  EXPECT_STREQ(buf, "");
  buf[0] = 'Q';
  EXPECT_EQ(LoadString(1010, buf, 0), 0);
  EXPECT_EQ(buf[0], 'Q');  // no room: untouched
  // A negative size and a null buffer both give 0.
  EXPECT_EQ(LoadString(1010, buf, -3), 0);
  EXPECT_EQ(LoadString(1010, nullptr, 10), 0);
  // An umlaut is one byte: "Schlußfolgerung" is 15 bytes.
  char s[64];
  EXPECT_EQ(LoadString(1651, s, int(sizeof s)), 15);
}

// ---- Menus --------------------------------------------------------------------

struct Expect {
  // Flatten fills text with nullptr for the loaded items; their texts go into a separate vector at
  // the same index.
  int depth;
  ResMenuItem::Kind kind;
  unsigned id;
  const char* text;
};

// Flattens a menu tree into (depth, kind, id, text) in order.
void Flatten(const std::vector<ResMenuItem>& items, int depth, std::vector<Expect>& out, std::vector<std::string>& texts) {
  // Depth first, each parent before its children, so the order matches the menu as read from top
  // to bottom.
  for (const ResMenuItem& it : items) {
    texts.push_back(it.text);
    out.push_back({depth, it.kind, it.id, nullptr});
    Flatten(it.items, depth + 1, out, texts);
  }
}

void ExpectMenu(unsigned id, const std::vector<Expect>& want) {
  ResMenu menu;
  // ASSERT in a void helper returns from the helper only; the calling test goes on and reports the
  // failure.
  ASSERT_TRUE(LoadMenuResource(id, menu)) << id;
  std::vector<Expect> got;
  std::vector<std::string> texts;
  Flatten(menu.items, 0, got, texts);
  // The sizes are compared before the loop so that indexing got cannot go past its end.
  ASSERT_EQ(got.size(), want.size()) << id;
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].depth, want[i].depth) << i;
    EXPECT_EQ(got[i].kind, want[i].kind) << i;
    EXPECT_EQ(got[i].id, want[i].id) << i;
    EXPECT_EQ(texts[i], want[i].text) << i;
  }
}

// Short names keep the expected tables in columns.
constexpr auto C = ResMenuItem::Command;
constexpr auto P = ResMenuItem::Popup;
constexpr auto S = ResMenuItem::Separator;

TEST_F(ArdentaResourcesTest, MainMenuHasEveryItemInOrder) {
  // Separators carry id 0 and empty text; the catalogue commands sit at depth 2, under a popup
  // inside a popup.
  ExpectMenu(1000, {
    {0, P, 0, "&Datei"},
    {1, C, 20003, "&Neu..."},
    {1, C, 20005, "\xD6&ffnen..."},
    {1, C, 20007, "S&chlie\xDF" "en"},
    {1, C, 20009, "&Speichern"},
    {1, C, 20011, "Speichern &unter..."},
    {1, S, 0, ""},
    {1, C, 20013, "&Drucken..."},
    {1, S, 0, ""},
    {1, C, 20001, "&Beenden"},
    {0, P, 0, "D&okument"},
    {1, C, 20023, "&Aktualisierung..."},
    {1, C, 20019, "&Vergr\xF6\xDF" "erung..."},
    {1, S, 0, ""},
    {1, C, 1503, "&Einleitungstext"},
    {1, C, 1505, "&Heizperiode"},
    {1, C, 1507, "Ba&ukonstruktion"},
    {1, C, 1509, "&W\xE4rmequellen"},
    {1, C, 1523, "Ar&beitsbedingungen"},
    {1, C, 1527, "&Schlu\xDFtext"},
    {1, S, 0, ""},
    {1, C, 21003, "W\xE4h&le alles aus"},
    {0, P, 0, "&Erg\xE4nzungen"},
    {1, P, 0, "&Kataloge"},
    {2, C, 1511, "&Bauelemente"},
    {2, C, 1513, "&Warmluftaggregate"},
    {0, P, 0, "&Hilfe"},
    {1, C, 1517, "&Themen"},
    {1, S, 0, ""},
    {1, C, 1519, "&Kurze Vorgehensweise"},
    {1, C, 1521, "&Ardenta ?"},
  });
  ResMenu menu;
  ASSERT_TRUE(LoadMenuResource(1000, menu));
  // Only the top-level popups are checked for the grayed and checked flags.
  for (const ResMenuItem& popup : menu.items) {
    EXPECT_FALSE(popup.grayed);
    EXPECT_FALSE(popup.checked);
  }
}

TEST_F(ArdentaResourcesTest, DrawingLayerPopupMenus) {
  ExpectMenu(21750, {
    {0, C, 21801, "\xD6&ffnen"},
    {0, C, 21803, "&Plazieren..."},
    {0, C, 21805, "&Ausgleichen..."},
    {0, C, 21001, "&Beseitigen"},
  });
  // The second layer menu holds the placing command alone.
  ExpectMenu(21751, {{0, C, 21803, "&Plazieren..."}});
}

TEST_F(ArdentaResourcesTest, UnknownMenuIsEmpty) {
  ResMenu menu;
  // Three placeholder items show that a failed load clears what was there.
  menu.items.resize(3);
  EXPECT_FALSE(LoadMenuResource(4242, menu));
  EXPECT_TRUE(menu.items.empty());
}

// ---- Tool bar -----------------------------------------------------------------

TEST_F(ArdentaResourcesTest, ToolBarHasFiveGroups) {
  ResToolBar bar;
  ASSERT_TRUE(LoadToolBarResource(1000, bar));
  // 0 stands for a separator.
  const unsigned commands[] = {21011, 0, 21511, 21515, 0, 0, 21001, 0, 0, 2001, 2501, 3001, 5001, 0, 20035, 1525};
  // Runs parallel to commands; separators have bitmap 0 as well.
  const unsigned bitmaps[] = {1607, 0, 1603, 1604, 0, 0, 1606, 0, 0, 1601, 1600, 1602, 1608, 0, 1605, 1609};
  ASSERT_EQ(bar.gadgets.size(), 16u);
  for (std::size_t i = 0; i < 16; ++i) {
    EXPECT_EQ(bar.gadgets[i].separator, commands[i] == 0) << i;
    EXPECT_EQ(bar.gadgets[i].command, commands[i]) << i;
    EXPECT_EQ(bar.gadgets[i].bitmap, bitmaps[i]) << i;
  }
  // Groups are runs of buttons between separators.
  std::vector<std::vector<unsigned>> groups(1);
  // A separator starts a new group only when the current one already has a button, so the
  // separator pairs at positions 4–5 and 7–8 make no empty groups; the 16 gadgets give 5 groups.
  for (const ResToolBarGadget& g : bar.gadgets) {
    if (!g.separator) groups.back().push_back(g.command);
    else if (!groups.back().empty()) groups.emplace_back();
  }
  const std::vector<std::vector<unsigned>> want = {{21011}, {21511, 21515}, {21001}, {2001, 2501, 3001, 5001}, {20035, 1525}};
  EXPECT_EQ(groups, want);
  ResToolBar none;
  // Id 1001 has no tool bar: false, with gadgets left empty.
  EXPECT_FALSE(LoadToolBarResource(1001, none));
  EXPECT_TRUE(none.gadgets.empty());
}

// ---- Pictures -----------------------------------------------------------------

std::uint32_t Alpha(std::uint32_t px) { return px >> 24; }

TEST_F(ArdentaResourcesTest, GlyphsAreOpaqueDistinctAndDrawn) {
  const unsigned ids[] = {1600, 1601, 1602, 1603, 1604, 1605, 1606, 1607, 1608, 1609};
  std::set<std::vector<std::uint32_t>> seen;
  for (unsigned id : ids) {
    // Ids 1600 to 1609, the ones the tool bar uses.
    const ResImage* img = LoadBitmapResource(id);
    ASSERT_NE(img, nullptr) << id;
    EXPECT_EQ(img->width, 20);
    EXPECT_EQ(img->height, 18);
    ASSERT_EQ(img->pixels.size(), 20u * 18u);
    std::set<std::uint32_t> colours;
    for (std::uint32_t px : img->pixels) {
      EXPECT_EQ(Alpha(px), 255u) << id;
      colours.insert(px);
    }
    EXPECT_GE(colours.size(), 2u) << id << " shows nothing";
    // From 2 to 16 distinct pixel values per glyph.
    EXPECT_LE(colours.size(), 16u) << id;
    // set::insert gives false in .second when an equal pixel vector is already there.
    EXPECT_TRUE(seen.insert(img->pixels).second) << id << " looks like another glyph";
  }
  ASSERT_NE(LoadBitmapResource(1610), nullptr);  // present, though unused
  // An unknown id gives null.
  EXPECT_EQ(LoadBitmapResource(4242), nullptr);
}

TEST_F(ArdentaResourcesTest, PicturesAreLoadedOnceAndShared) {
  const ResImage* a = LoadBitmapResource(1607);
  // The same pointer on a second load shows the image was kept and shared, not built again.
  EXPECT_EQ(LoadBitmapResource(1607), a);
  const ResIcon* icon = LoadIconResource(1030);
  EXPECT_EQ(LoadIconResource(1030), icon);
  const ResCursor* cursor = LoadCursorResource(21690);
  EXPECT_EQ(LoadCursorResource(21690), cursor);
  // A bitmap id is not an icon or a cursor.
  EXPECT_EQ(LoadIconResource(1607), nullptr);
  // Ids are looked up by kind, so 1607 exists only as a bitmap.
  EXPECT_EQ(LoadCursorResource(1607), nullptr);
}

TEST_F(ArdentaResourcesTest, IconHasBothSizes) {
  const ResIcon* icon = LoadIconResource(1030);
  ASSERT_NE(icon, nullptr);
  ASSERT_EQ(icon->images.size(), 2u);
  // Image picks the image whose size matches the one asked for.
  const ResImage* big = icon->Image(32);
  const ResImage* small = icon->Image(16);
  ASSERT_NE(big, nullptr);
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(big->width, 32);
  EXPECT_EQ(big->height, 32);
  EXPECT_EQ(small->width, 16);
  EXPECT_EQ(small->height, 16);
  EXPECT_EQ(icon->Image(48), big);  // no such size: the largest
  EXPECT_EQ(Alpha(big->Pixel(0, 31)), 0u);  // transparent corner
  EXPECT_EQ(Alpha(big->Pixel(16, 20)), 255u);
  // Only 1030 is an icon here.
  EXPECT_EQ(LoadIconResource(1031), nullptr);
}

TEST_F(ArdentaResourcesTest, CursorsHaveCrosshairAndHotSpot) {
  // Six cursors, 21690 to 21695.
  for (unsigned id = 21690; id <= 21695; ++id) {
    const ResCursor* c = LoadCursorResource(id);
    ASSERT_NE(c, nullptr) << id;
    EXPECT_EQ(c->image.width, 32);
    EXPECT_EQ(c->image.height, 32);
    EXPECT_EQ(c->hotX, 10);
    EXPECT_EQ(c->hotY, 10);
    // The crosshair: 21 inverting pixels across and down through the hot spot.
    for (int i = 0; i <= 20; ++i) {
      EXPECT_EQ(c->image.Pixel(i, 10), RES_PIXEL_INVERT) << id << " x " << i;
      EXPECT_EQ(c->image.Pixel(10, i), RES_PIXEL_INVERT) << id << " y " << i;
    }
    // The arms span 0 to 20, ten pixels on each side of the hot spot at 10, so x = 21 is past the
    // end.
    EXPECT_NE(c->image.Pixel(21, 10), RES_PIXEL_INVERT) << id;
    EXPECT_EQ(c->image.Pixel(0, 0), 0u) << id;  // transparent
    // Monochrome, with the emblem in the lower right quarter.
    int emblem = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        std::uint32_t px = c->image.Pixel(x, y);
        // The allowed values are transparent 0, the invert marker, opaque black and opaque white.
        EXPECT_TRUE(px == 0u || px == RES_PIXEL_INVERT || px == 0xFF000000u || px == 0xFFFFFFFFu) << id;
        if (Alpha(px) == 255u) {
          ++emblem;
          // Opaque pixels must stay right of and below x, y = 11, clear of both arms, which lie on
          // row 10 and column 10.
          EXPECT_TRUE(x > 11 && y > 11) << id << " at " << x << "," << y;
        }
      }
    EXPECT_GT(emblem, 20) << id;
  }
  EXPECT_EQ(LoadCursorResource(21696), nullptr);
}

// ---- Tables -------------------------------------------------------------------

TEST(ResourceTables, EachProgramSelectsItsOwnTable) {
  // A table built here. It has two strings, a menu and two images, including a bitmap with the
  // same id 1607 as one in the main table.
  static const ResStringData strings[] = {{1000, "Installation"}, {1005, "Schlie\xDF" "en"}};
  // The third field is the depth: the item at depth 1 goes under the popup, and the item at depth
  // 0 becomes a second top-level item.
  static const ResMenuData menus[] = {
    {7, ResMenuItem::Popup, 0, 0, 0, 0, "&A"},
    {7, ResMenuItem::Command, 1, 1, 1, 11, "&B\tStrg+B"},
    {7, ResMenuItem::Command, 3, 0, 0, 12, "lost"},  // no popup open at depth 3: skipped
    {7, ResMenuItem::Command, 0, 0, 0, 13, "C"},
  };
  // A 2 x 2 image read row by row, so Pixel(1, 1) is the fourth value, the invert marker.
  static const std::uint32_t px[4] = {0xFF000000u, 0xFFFFFFFFu, 0u, RES_PIXEL_INVERT};
  // The cursor's fifth field is its hot spot x, 1, as checked below.
  static const ResImageData images[] = {{RES_CURSOR, 5, 2, 2, 1, 0, px}, {RES_BITMAP, 1607, 2, 2, 0, 0, px}};
  // No tool bar entries: a null pointer with count 0.
  static const ResModule setup = {"Setup", strings, 2, menus, 4, nullptr, 0, images, 2};

  UseResources(ArdentaResources);
  // The main table's glyph is loaded before the switch so that its pointer can be checked
  // afterwards.
  const ResImage* ardentaGlyph = LoadBitmapResource(1607);
  ASSERT_NE(ardentaGlyph, nullptr);

  UseResources(setup);
  EXPECT_EQ(CurrentResources(), &setup);
  char buf[32];
  // Nine characters with ß as one byte, so 9 is returned.
  EXPECT_EQ(LoadString(1005, buf, 32), 9);
  EXPECT_STREQ(buf, "Schlie\xDF" "en");
  EXPECT_EQ(LoadString(1010, buf, 32), 0);  // Ardenta's strings are not Setup's
  ResMenu menu;
  ASSERT_TRUE(LoadMenuResource(7, menu));
  // Two top-level items, since the depth-3 entry was dropped.
  ASSERT_EQ(menu.items.size(), 2u);
  ASSERT_EQ(menu.items[0].items.size(), 1u);
  const ResMenuItem& b = menu.items[0].items[0];
  EXPECT_EQ(b.id, 11u);
  EXPECT_EQ(b.text, "&B\tStrg+B");
  EXPECT_TRUE(b.grayed);
  EXPECT_TRUE(b.checked);
  EXPECT_EQ(menu.items[1].id, 13u);
  const ResCursor* c = LoadCursorResource(5);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->hotX, 1);
  EXPECT_EQ(c->image.Pixel(1, 1), RES_PIXEL_INVERT);
  const ResImage* setupGlyph = LoadBitmapResource(1607);
  ASSERT_NE(setupGlyph, nullptr);
  // Id 1607 now resolves to this table's 2 x 2 image.
  EXPECT_EQ(setupGlyph->width, 2);
  ResToolBar bar;
  EXPECT_FALSE(LoadToolBarResource(1000, bar));  // Setup has no tool bar

  // Pictures of the table selected before stay valid.
  EXPECT_EQ(ardentaGlyph->width, 20);
  UseResources(ArdentaResources);
  // Switching back returns the pointer loaded earlier, so each table keeps its own loaded
  // pictures.
  EXPECT_EQ(LoadBitmapResource(1607), ardentaGlyph);
}

}  // namespace

// ---- Dialog templates ---------------------------------------------------------

TEST(DialogTemplates, CatalogueDialogKeepsItsControlsTextsAndStyles) {
  // These tests do not use the fixture, so they select the table themselves.
  UseResources(ArdentaResources);
  ResDialog d;
  ASSERT_TRUE(LoadDialogResource(22020, d));
  EXPECT_EQ(d.caption, "Katalog");
  EXPECT_EQ(d.font, "MS Sans Serif");
  EXPECT_EQ(d.points, 8);
  EXPECT_EQ(d.cx, 338);
  EXPECT_EQ(d.cy, 226);
  std::vector<int> ids;
  for (const ResDialogItem& i : d.items) ids.push_back(i.id);
  // Several static items share id -1, so only the order of the list checks them; the named ids are
  // looked up with Find.
  EXPECT_EQ(ids, (std::vector<int>{-1, 100, -1, 101, 106, 107, 108, 109, 102, 103, 104, 105, 110, 1, 2, 111}));
  const ResDialogItem* add = d.Find(103);
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add->text, "&Zuf\xFCgen");  // Windows-1252
  EXPECT_STREQ(add->ClassName(), "BUTTON");
  EXPECT_EQ(add->style, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON);
  // Only the button type bits are compared; the other style bits are not checked for this item.
  EXPECT_EQ(d.Find(1)->style & BS_TYPEMASK, BS_DEFPUSHBUTTON);
  EXPECT_EQ(d.Find(100)->style, WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_SORT);
  // The type bits mark item 111 as a static bitmap.
  EXPECT_EQ(d.Find(111)->style & SS_TYPEMASK, SS_BITMAP);
  EXPECT_NE(LoadBitmapResource(22200), nullptr);
  EXPECT_EQ(d.Find(555), nullptr);
  // As with menus, a failed dialog load leaves no items.
  EXPECT_FALSE(LoadDialogResource(1, d));
  EXPECT_TRUE(d.items.empty());
}
