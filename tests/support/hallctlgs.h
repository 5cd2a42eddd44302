// A fixture for the hall's catalogue dialogs: the application with the hall's
// resources, message boxes and dialogs answered by script, an empty catalogue
// directory of its own, and writers of the two catalogue files.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "lib/exception.h"
#include "platform/application.h"
#include "platform/dialog.h"
#include "platform/resource.h"
#include "platform/testdriver.h"
#include "platform/testdriver_dialogs.h"
#include "usr/framework/edcctlgfile.h"
#include "usr/framework/edcctlgitem.h"
#include "usr/hall/ardairheatertype.h"
#include "usr/hall/ardctlgfiles.h"
#include "usr/hall/ardholetype.h"

class HallCtlgTest : public ::testing::Test {
 protected:
  struct Element {
    const char* group;
    const char* name;
    double u;
  };
  struct UnitType {
    const char* name;
    double power, airFlow, tempRise, length, width, height;
  };

  std::filesystem::path dir;
  int reports = 0;

  void SetUp() override {
    UseResources(ArdentaResources);
    CdeXs = CdeXSTATE{};
    current = this;
    SetTreatHook([] { ++current->reports; });
    TestDriver::AnswerMessageBoxes(nullptr);
    TestDriver::Reset();
    char tmpl[] = "/tmp/ardctlgdlg_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    SetCatalogDir(dir.c_str(), "arc");
  }
  void TearDown() override {
    TestDriver::StopDialogs();
    TestDriver::Stop();
    TestDriver::Reset();
    EXPECT_EQ(CdeXs.pending, XNULL);
    CdeXs = CdeXSTATE{};
    std::filesystem::remove_all(dir);
  }

  // The building-element catalogue of these elements, groups in first-seen order.
  static void WriteElements(const std::vector<Element>& elements) {
    TArdHoleTypeFile cat;
    cat.StartNew();
    for (const Element& e : elements) {
      TEdcCtlgGroup* group = nullptr;
      for (auto* g = static_cast<TEdcCtlgGroup*>(cat.GetFirst()); g; g = static_cast<TEdcCtlgGroup*>(g->GetNext()))
        if (std::strcmp(g->GetName(), e.group) == 0) group = g;
      if (group == nullptr) {
        group = new TEdcCtlgGroup;
        std::strcpy(group->GetName(), e.group);
        group->LinkTo(&cat);
      }
      auto* item = static_cast<TArdHoleTypeItem*>(CreateHoleTypeItem(nullptr));
      item->data.elementName.Set(EDC_VVAL, e.name);
      item->data.coefficient.Set(e.u);
      item->BuildItemName();
      item->LinkTo(group);
    }
    cat.Save();
  }

  static void WriteUnitTypes(const std::vector<UnitType>& types) {
    TArdAirHeaterTypeFile cat;
    cat.StartNew();
    for (const UnitType& t : types) {
      auto* item = static_cast<TArdAirHeaterTypeItem*>(CreateAirHeaterTypeItem(nullptr));
      item->data.typeName.Set(EDC_VVAL, t.name);
      item->data.power.Set(t.power);
      item->data.airFlow.Set(t.airFlow);
      item->data.tempRise.Set(t.tempRise);
      item->data.length.Set(t.length);
      item->data.width.Set(t.width);
      item->data.height.Set(t.height);
      item->BuildItemName();
      item->LinkTo(&cat);
    }
    cat.Save();
  }

  // While a script runs its dialog: false once the dialog has ended.
  static bool IsOpen(TDialog& d) { return d.GetHandle() != nullptr; }

  // The texts of the message boxes shown so far.
  static std::vector<std::string> BoxTexts() {
    std::vector<std::string> out;
    for (const TestDriver::ShownMessageBox& b : TestDriver::MessageBoxes()) out.push_back(b.text);
    return out;
  }

  TApplication app{"Ardenta"};

 private:
  static inline HallCtlgTest* current = nullptr;
};
