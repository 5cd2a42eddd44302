// For tests of the catalogue dialogs: an item that is just a name, its item
// dialog (the group-name template, whose edit 100 takes the name), a simple and
// a divided catalogue of such items, and a fresh catalogue folder per test with
// message boxes answered from a list.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "lib/charstr.h"
#include "lib/exception.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/resource.h"
#include "platform/testdriver.h"
#include "platform/testdriver_dialogs.h"
#include "usr/framework/edcctlgdivided.h"
#include "usr/framework/edcctlgsimple.h"
#include "usr/framework/edcedit.h"
#include "usr/framework/edcvalidator.h"

namespace ctlgtest {

// Record: begin, the name as a short string, end.
class NameItem : public TEdcCtlgItem {
 public:
  struct DATA {
    TEdcShortStr name;
  } data;

  NameItem() = default;
  explicit NameItem(const char* name) { data.name.Set(EDC_VVAL, name); }
  NameItem(NameItem& from) : TEdcCtlgItem() {
    data.name.Assign(from.data.name);
    StrCopy(GetName(), from.GetName(), EDC_CTLG_NAME);
  }

  void BuildName(char* buffer, int size) override {
    StrCopy(buffer, data.name.id == EDC_VVAL ? data.name.val : "", size);
  }
  void Read(CdeMEDIUM& medium, int) override {
    CDE_ENTER();
    CDE_TRY {
      char text[EDC_CTLG_NAME];
      medium.ReadBegin(); CDE_CHECK;
      medium.ReadStr(text, EDC_CTLG_NAME); CDE_CHECK;
      medium.ReadEnd(1); CDE_CHECK;
      data.name.Set(EDC_VVAL, text);
    }
    CDE_POINT;
    CDE_NOREPAIR;
  }
  void Write(CdeMEDIUM& medium) override {
    CDE_ENTER();
    CDE_TRY {
      medium.WriteBegin(0); CDE_CHECK;
      medium.WriteStr(data.name.val); CDE_CHECK;
      medium.WriteEnd(); CDE_CHECK;
    }
    CDE_POINT;
    CDE_NOREPAIR;
  }
  void* GetData() override { return &data; }
};

// The item dialog: a name that may not be blank.
class NameDialog : public TEdcDialog {
 public:
  NameDialog() : TEdcDialog(22000, nullptr) {
    (new TEdcEdit(this, 100, EDC_CTLG_NAME, 0))->SetValidator(new TEdcValueValidator(false));
  }
};

// A guarded factory as the application's: null with XALLOC pending when fail is set.
inline TEdcCtlgItem* CopyItem(TEdcCtlgItem* from, bool fail = false) {
  if (fail) {
    CdeRaise(XALLOC, __FILE__, __LINE__);
    return nullptr;
  }
  return from != nullptr ? new NameItem(*static_cast<NameItem*>(from)) : new NameItem;
}

class SimpleCatalog : public TEdcCtlgSimpleList {
 public:
  explicit SimpleCatalog(int caption = 0, TWindow* parent = nullptr)
      : TEdcCtlgSimpleList(".Simple", "TEST/ARC", 1, 1, caption, parent) {}
  ~SimpleCatalog() override { delete dialog; }
  NameDialog* dialog = new NameDialog;
  bool failCreate = false;
  void StartNew() { loaded = true; }

  // The names in list (and file) order.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    TEdcCtlgItemIter it;
    it.SetList(this);
    for (bool more = it.First(); more; more = it.Next()) names.push_back(it->GetName());
    return names;
  }

 protected:
  TEdcCtlgItem* CreateItem(TEdcCtlgItem* from) override { return CopyItem(from, failCreate); }
  TEdcDialog* GetItemDialog() override { return dialog; }
};

class DividedCatalog : public TEdcCtlgDividedList {
 public:
  explicit DividedCatalog(int caption = 0, TWindow* parent = nullptr)
      : TEdcCtlgDividedList(".Divided", "TEST/ARC", 1, 1, caption, parent) {}
  ~DividedCatalog() override { delete dialog; }
  NameDialog* dialog = new NameDialog;
  void StartNew() { loaded = true; }

  // "group: item, item" per group in list order.
  std::vector<std::string> Contents() {
    std::vector<std::string> out;
    TEdcCtlgGroupIter g;
    g.SetList(this);
    for (bool more = g.First(); more; more = g.Next()) {
      std::string line = std::string(g->GetName()) + ":";
      TEdcCtlgItemIter it;
      it.SetList(g.Current());
      for (bool m = it.First(); m; m = it.Next()) line += std::string(" ") + it->GetName();
      out.push_back(line);
    }
    return out;
  }

 protected:
  TEdcCtlgItem* CreateItem(TEdcCtlgItem* from) override { return CopyItem(from); }
  TEdcDialog* GetItemDialog() override { return dialog; }
};

// A fresh catalogue folder; message boxes take the answers in order, then No or
// Cancel (OK for a box that has only OK). Reports of the exception scheme are
// counted.
class CatalogTest : public ::testing::Test {
 protected:
  std::filesystem::path root;
  std::vector<int> answers;
  static inline int reports = 0;

  void SetUp() override {
    UseResources(ArdentaResources);
    CdeXs = CdeXSTATE{};
    reports = 0;
    SetTreatHook([] { ++reports; });
    char tmpl[] = "/tmp/ctlgdlgXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root = tmpl;
    std::filesystem::create_directory(root / "Katalogy");
    SetCatalogDir((root / "Katalogy").c_str(), "arc");
    TestDriver::AnswerMessageBoxes([this](const TestDriver::ShownMessageBox&) -> int {
      const size_t n = TestDriver::MessageBoxes().size();
      return n <= answers.size() ? answers[n - 1] : IDNO;
    });
    TestDriver::Reset();
    TestDriver::AnswerDialogs(nullptr);
  }
  void TearDown() override {
    TestDriver::StopDialogs();
    SetTreatHook(nullptr);
    CdeXs = CdeXSTATE{};
    std::filesystem::remove_all(root);
  }

  // The ids of the boxes shown so far, by their texts.
  std::vector<std::string> BoxTexts() {
    std::vector<std::string> texts;
    for (const auto& b : TestDriver::MessageBoxes()) texts.push_back(b.text);
    return texts;
  }
};

// Writes a simple catalogue of these names (in this order).
inline void WriteSimple(std::initializer_list<const char*> names) {
  SimpleCatalog cat;
  cat.StartNew();
  for (const char* n : names) {
    auto* item = new NameItem(n);
    item->BuildItemName();
    item->LinkTo(&cat);
  }
  cat.Save();
}

// Writes a divided catalogue: each group with its item names.
inline void WriteDivided(
    std::initializer_list<std::pair<const char*, std::initializer_list<const char*>>> groups) {
  DividedCatalog cat;
  cat.StartNew();
  for (auto& [group, items] : groups) {
    auto* g = new TEdcCtlgGroup;
    StrCopy(g->GetName(), group, EDC_CTLG_NAME);
    for (const char* n : items) {
      auto* item = new NameItem(n);
      item->BuildItemName();
      item->LinkTo(g);
    }
    g->LinkTo(&cat);
  }
  cat.Save();
}

}  // namespace ctlgtest
