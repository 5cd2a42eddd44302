/*
 * Checks the catalogue files on disk. The element catalogue stores named groups of items, and the
 * unit-type catalogue stores its items directly. Both are written with StartNew, linked items and
 * Save, then read back with Load. Each fixture resets CdeXs and the driver and points
 * SetCatalogDir at a directory: a fresh temporary one, or the catalogues staged with the build.
 * TearDown expects no pending error.
 */
#include "usr/hall/ardctlgfiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "lib/exception.h"
#include "platform/testdriver.h"
#include "tests/support/memmedium.h"
#include "usr/framework/edcctlgitem.h"
#include "usr/hall/ardairheatertype.h"
#include "usr/hall/ardholetype.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Reads the whole file as bytes; a file that can't be opened gives an empty vector.
Bytes ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class HallCatalogues : public ::testing::Test {
 protected:
  fs::path dir;
  void SetUp() override {
    // Clears any error state a previous test left.
    CdeXs = CdeXSTATE{};
    TestDriver::Reset();
    char tmpl[] = "/tmp/ardctlg_XXXXXX";
    // mkdtemp fills in the XXXXXX in place, so tmpl must be a writable array.
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    // Catalogue paths are composed from this directory and the "arc" extension.
    SetCatalogDir(dir.c_str(), "arc");
  }
  void TearDown() override {
    EXPECT_EQ(TakePending(), XNULL);
    fs::remove_all(dir);
  }
};

TEST_F(HallCatalogues, ElementsSaveAndLoadInTheirGroups) {
  {
    TArdHoleTypeFile cat;
    cat.StartNew();
    for (const char* name : {"Wände", "Tore"}) {
      // Each group gets two items named after it, with coefficients 0.5 and 1.5.
      auto* group = new TEdcCtlgGroup;
      std::strcpy(group->GetName(), name);
      group->LinkTo(&cat);
      for (int i = 0; i < 2; ++i) {
        auto* item = static_cast<TArdHoleTypeItem*>(CreateHoleTypeItem(nullptr));
        item->data.elementName.Set(EDC_VVAL, (std::string(name) + " " + std::to_string(i)).c_str());
        item->data.coefficient.Set(0.5 + i);
        // The item's name is built from its fields, so it must come after they are set.
        item->BuildItemName();
        item->LinkTo(group);
      }
    }
    cat.Save();
  }
  const Bytes bytes = ReadBytes(dir / ".StavPrv.arc");
  // The file must begin with exactly these tag bytes.
  const std::string tag = "\xA6\x11" "DCAT/TEMPHOLE/ARC\x01";
  ASSERT_GT(bytes.size(), tag.size());
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + tag.size()), tag);

  TArdHoleTypeFile read;
  read.Load();
  ASSERT_EQ(TakePending(), XNULL);
  ASSERT_TRUE(read.IsLoaded());
  ASSERT_EQ(read.Count(), 2);
  auto* tore = static_cast<TEdcCtlgGroup*>(read.GetLast());
  EXPECT_STREQ(tore->GetName(), "Tore");
  // "tore  1" differs from the stored "Tore 1" in case and spacing, and the lookup still finds it.
  auto* item = static_cast<TArdHoleTypeItem*>(tore->FindGroupItem("tore  1", false, nullptr));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->data.coefficient.val, 1.5);

  // The copy the catalogue makes for an edit is free and complete.
  TEdcCtlgItem* copy = CreateHoleTypeItem(item);
  // The copy belongs to no list yet keeps the coefficient and the name, so the test deletes it
  // itself.
  EXPECT_EQ(copy->GetList(), nullptr);
  EXPECT_EQ(static_cast<TArdHoleTypeItem*>(copy)->data.coefficient.val, 1.5);
  EXPECT_STREQ(copy->GetName(), "Tore 1");
  delete copy;
}

TEST_F(HallCatalogues, UnitTypesSaveAndLoad) {
  {
    TArdAirHeaterTypeFile cat;
    cat.StartNew();
    auto* item = static_cast<TArdAirHeaterTypeItem*>(CreateAirHeaterTypeItem(nullptr));
    item->data.typeName.Set(EDC_VVAL, "WLA 30");
    for (TEdcFloat* v : {&item->data.power, &item->data.airFlow, &item->data.tempRise,
                         &item->data.length, &item->data.width, &item->data.height})
      v->Set(2);
    item->data.power.Set(30000);
    item->BuildItemName();
    item->LinkTo(&cat);
    cat.Save();
  }
  const Bytes bytes = ReadBytes(dir / ".TvAgreg.arc");
  const std::string tag = "\xA6\x12" "SCAT/AIRHEATER/ARC\x01";
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + tag.size()), tag);
  TArdAirHeaterTypeFile read;
  read.Load();
  ASSERT_EQ(TakePending(), XNULL);
  ASSERT_EQ(read.Count(), 1);
  auto* item = static_cast<TArdAirHeaterTypeItem*>(read.GetFirst());
  EXPECT_STREQ(item->GetName(), "WLA 30");
  EXPECT_EQ(item->data.power.val, 30000);
}

TEST_F(HallCatalogues, FileOfAnotherVersionIsNotLoaded) {
  const std::string type = "DCAT/TEMPHOLE/ARC";
  // A header with the right type name followed by a version of 2.
  Bytes b(2 + type.size());
  b[0] = CdeTAG_HEADER;
  b[1] = static_cast<uint8_t>(type.size());
  std::copy(type.begin(), type.end(), b.begin() + 2);
  PutI32(b, 2);
  std::ofstream(dir / ".StavPrv.arc", std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
  TArdHoleTypeFile cat;
  cat.Load();
  // The load leaves XCDE_INVOLVED pending, loads nothing, and sets the file aside with an .err
  // ending.
  EXPECT_EQ(TakePending(), XCDE_INVOLVED);
  EXPECT_FALSE(cat.IsLoaded());
  EXPECT_TRUE(fs::exists(dir / ".StavPrv.err"));
}

// The catalogues the build stages read through the program's reader, write back
// to the same bytes, and hold figures of the order that building physics gives.
class ShippedCatalogues : public ::testing::Test {
 protected:
  // The directory the build stages the shipped catalogues into.
  fs::path staged = fs::path(ARD_STAGE_DIR) / "Katalogy";
  void SetUp() override {
    CdeXs = CdeXSTATE{};
    TestDriver::Reset();
    SetCatalogDir(staged.c_str(), "arc");
  }
  void TearDown() override { EXPECT_EQ(TakePending(), XNULL); }

  // Writes a loaded catalogue elsewhere and gives the bytes written.
  template <class FILE>
  Bytes Rewritten(FILE& loaded, const char* name) {
    char tmpl[] = "/tmp/ardship_XXXXXX";
    EXPECT_NE(mkdtemp(tmpl), nullptr);
    SetCatalogDir(tmpl, "arc");
    FILE copy;  // the path is composed when the catalogue is made
    copy.StartNew();
    while (LINK* l = loaded.GetFirst()) l->LinkTo(&copy);
    copy.Save();
    const Bytes bytes = ReadBytes(fs::path(tmpl) / (std::string(name) + ".arc"));
    fs::remove_all(tmpl);
    // Restores the staged directory so later loads read the shipped files again.
    SetCatalogDir(staged.c_str(), "arc");
    return bytes;
  }
};

TEST_F(ShippedCatalogues, BuildingElements) {
  const Bytes shipped = ReadBytes(staged / ".StavPrv.arc");
  TArdHoleTypeFile cat;
  cat.Load();
  ASSERT_EQ(TakePending(), XNULL);
  ASSERT_TRUE(cat.IsLoaded());
  std::set<std::string> groups;
  int items = 0;
  TEdcCtlgGroupIter g;
  g.SetList(&cat);
  for (bool more = g.First(); more; more = g.Next()) {
    groups.insert(g->GetName());
    EXPECT_GE(g->Count(), 3) << g->GetName();
    TEdcCtlgItemIter it;
    it.SetList(g.Current());
    for (bool m = it.First(); m; m = it.Next()) {
      ++items;
      const double u = static_cast<TArdHoleTypeItem*>(it.Current())->data.coefficient.val;
      // From a well-insulated panel to single glazing and bare sheet metal.
      EXPECT_GE(u, 0.1) << it->GetName();
      EXPECT_LE(u, 7.0) << it->GetName();
      // A search for the same name that skips the item itself must find nothing, so no name
      // appears twice in a group.
      EXPECT_EQ(g->FindGroupItem(it->GetName(), false, it.Current()), nullptr) << it->GetName();
    }
  }
  EXPECT_GE(items, 30);
  // Walls, roofs, floors, windows and gates, in Windows-1252.
  for (const char* name : {"Au\xDF" "enw\xE4nde", "D\xE4" "cher", "Fu\xDF" "b\xF6" "den", "Fenster", "Tore"})
    EXPECT_EQ(groups.count(name), 1u) << name;
  // Writing the loaded catalogue again must give the shipped bytes exactly; it also empties cat.
  EXPECT_EQ(Rewritten(cat, ".StavPrv"), shipped);
}

TEST_F(ShippedCatalogues, WarmAirUnitTypes) {
  const Bytes shipped = ReadBytes(staged / ".TvAgreg.arc");
  TArdAirHeaterTypeFile cat;
  cat.Load();
  ASSERT_EQ(TakePending(), XNULL);
  ASSERT_GE(cat.Count(), 4);
  TEdcCtlgItemIter it;
  it.SetList(&cat);
  for (bool more = it.First(); more; more = it.Next()) {
    const TArdAirHeaterTypeParams& d = static_cast<TArdAirHeaterTypeItem*>(it.Current())->data;
    // The output heats the air flow by the temperature rise (rho c of air).
    EXPECT_NEAR(d.power.val, 1.2 * 1005 / 3600 * d.airFlow.val * d.tempRise.val, 0.01 * d.power.val)
        << it->GetName();
    EXPECT_GE(d.power.val, 5000) << it->GetName();
    for (const TEdcFloat* size : {&d.length, &d.width, &d.height}) {
      EXPECT_GE(size->val, 0.01) << it->GetName();  // what the item dialog accepts
      EXPECT_LE(size->val, 100) << it->GetName();
    }
  }
  EXPECT_EQ(Rewritten(cat, ".TvAgreg"), shipped);
}

}  // namespace
