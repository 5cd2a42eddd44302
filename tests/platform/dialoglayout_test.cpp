// Every dialog template of Ardenta, Setup and Remove laid out offscreen as the
// layer shows it: each text whole, uncovered, and its mnemonic taken as one.
#include "platform/dialog.h"
#include "platform/resource.h"
#include "platform/static.h"
#include "platform/testdriver.h"
#include "platform/testdriver_dialogs.h"
#include "platform/testdriver_layout.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

extern const ResModule SetupResources;
extern const ResModule RemoveResources;

namespace {

// With ARD_SHOT_DIR set, a picture of each dialog for the eye (<program>-<id>.png).
void Picture(TDialog& d, const char* program) {
  if (const char* dir = std::getenv("ARD_SHOT_DIR"); dir != nullptr && *dir != 0) {
    EXPECT_TRUE(TestDriver::SaveImage(d, (std::string(dir) + "/" + program + "-" + std::to_string(d.GetResId()) + ".png").c_str()));
  }
}

class DialogLayout : public ::testing::Test {
 protected:
  void TearDown() override {
    TestDriver::StopDialogs();
    UseResources(ArdentaResources);
  }
};

TEST_F(DialogLayout, EveryTemplateShowsItsTextsWhole) {
  const ResModule* modules[] = {&ArdentaResources, &SetupResources, &RemoveResources};
  int dialogs = 0;
  for (const ResModule* module : modules) {
    UseResources(*module);
    for (std::size_t i = 0; i < module->dialogCount; ++i) {
      const unsigned id = module->dialogs[i].id;
      std::vector<std::string> faults;
      bool ran = false;
      TestDriver::QueueDialog([&](TDialog& d) {
        ran = true;
        faults = TestDriver::TextFaults(d);
        Picture(d, module->name);
        d.Destroy(IDCANCEL);
      });
      TDialog dialog(nullptr, id);
      dialog.Execute();
      EXPECT_TRUE(ran) << module->name << " dialog " << id;
      for (const std::string& f : faults) ADD_FAILURE() << module->name << ": " << f;
      ++dialogs;
    }
  }
  EXPECT_GT(dialogs, 20);
}

// A label the program fills takes its mnemonic too.
TEST_F(DialogLayout, ALabelsTextSetLaterTakesItsMnemonic) {
  UseResources(ArdentaResources);
  std::vector<std::string> faults;
  TestDriver::QueueDialog([&](TDialog& d) {
    auto* label = dynamic_cast<TStatic*>(d.Control(119));
    ASSERT_NE(label, nullptr);
    label->SetText("&Abstand");
    faults = TestDriver::TextFaults(d);
    d.Destroy(IDCANCEL);
  });
  TDialog dialog(nullptr, 21521);
  dialog.Execute();
  for (const std::string& f : faults) ADD_FAILURE() << f;
}

}  // namespace
