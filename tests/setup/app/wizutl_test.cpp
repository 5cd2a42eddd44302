// The result record and the page list.
#include "setup/app/wizutl.h"
#include <gtest/gtest.h>
#include "setup/app/resources.h"

// Resources are switched to SetupResources before WizResInit runs, and the expected texts below
// are the strings of that set.
class WizUtl : public ::testing::Test {
 protected:
  void SetUp() override {
    UseResources(SetupResources);
    WizResInit();
  }
  // Pairs with WizResInit in SetUp, so each test begins from a fresh init.
  void TearDown() override { WizResFreeAll(); }
};

TEST_F(WizUtl, ResultTextGrowsByDetails) {
  WizResult r;
  WizResultInit(&r, 1050);
  // The result text is the heading string with one line break before it and two after; later
  // details are added below it.
  EXPECT_STREQ(WizResString(WizResultText(&r)), "\nInstallation erfolgreich beendet\n\n");
  EXPECT_TRUE(WizResultOk(&r));
  WizResultSet(&r, 1050, 1061, "/p/%s/Ardenta");  // the same id only appends; %s in the argument stays
  EXPECT_TRUE(WizResultOk(&r));
  EXPECT_STREQ(WizResString(WizResultText(&r)),
               "\nInstallation erfolgreich beendet\n\n\nAnwendungsvertreter im Startangebot konnte nicht gebildet "
               "werden. Der Weg zur Anwendung ist \"/p/%s/Ardenta\".\n");
  WizResultSet(&r, 1052, 1078, nullptr);  // a new id replaces, then appends; null is ""
  EXPECT_FALSE(WizResultOk(&r));
  EXPECT_STREQ(WizResString(WizResultText(&r)),
               "\nInstallation nicht beendet\n\n\nDatei \"\" kann nicht gelesen werden.\n");
  WizResultSet(&r, 1052, 1069, "x");  // no such detail: unchanged
  EXPECT_STREQ(WizResString(WizResultText(&r)),
               "\nInstallation nicht beendet\n\n\nDatei \"\" kann nicht gelesen werden.\n");
}

TEST_F(WizUtl, PagesGoBeforeTheFinalPage) {
  WizPage pages[3];
  // WizPagesInit leaves only the final page, at index 0; each add puts the new page just before
  // it, moving the final page up by one.
  WizPagesInit(pages);
  EXPECT_EQ(pages[0].type, WIZ_PAGE_FINAL);
  WizPage* a = WizPagesAdd(pages, WIZ_PAGE_PICTURE, 3);
  ASSERT_EQ(a, &pages[0]);
  a->text = 5;
  WizPage* b = WizPagesAdd(pages, WIZ_PAGE_TEXT, 3);
  ASSERT_EQ(b, &pages[1]);
  EXPECT_EQ(pages[2].type, WIZ_PAGE_FINAL);
  EXPECT_EQ(pages[0].text, 5);
  // The capacity of 3 counts the final page, so after two added pages a third add returns null.
  EXPECT_EQ(WizPagesAdd(pages, WIZ_PAGE_TEXT, 3), nullptr);
  WizPage two[2];
  WizPagesInit(two);
  // With a capacity of 2, only one page fits beside the final one.
  EXPECT_NE(WizPagesAdd(two, WIZ_PAGE_PICTURE, 2), nullptr);
  EXPECT_EQ(WizPagesAdd(two, WIZ_PAGE_PICTURE, 2), nullptr);
}
