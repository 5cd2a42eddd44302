/*
 * Drives the warm-air unit dialog through queued scripts. Control 100 shows the description,
 * button 101 removes the type and button 102 opens the unit catalogue. The dialog works on its own
 * copy, and the caller's params change only when it closes with OK, which the checks after Run
 * confirm. Catalogue files, message box texts and the report count come from the hall catalogue
 * test support.
 */
#include "usr/hall/ardairheaterdialog.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/control.h"
#include "tests/support/hallctlgs.h"
#include "usr/hall/ardairheaterparams.h"

namespace {

using TestDriver::ClickButton;
using TestDriver::ReadControl;

class AirHeaterDialog : public HallCtlgTest {
 protected:
  // The script must be queued before RunAirHeaterDialog opens the dialog; Run returns the ID of
  // the button that closed it.
  int Run(TArdAirHeaterTypeParams& p, TestDriver::DialogScript script) {
    TestDriver::QueueDialog(std::move(script));
    return RunAirHeaterDialog(&p);
  }

  static void Fill(TArdAirHeaterTypeParams& p) {
    p.typeName.Set(EDC_VVAL, "KWG 40");
    p.power.Set(40000);
    p.airFlow.Set(3500);
    p.tempRise.Set(35);
    p.length.Set(2.5);
    p.width.Set(1.2);
    p.height.Set(0.8);
  }

  // Dark pixels of the description as shown, below its first line.
  static int InkBelowFirstLine(TDialog& d) {
    std::vector<COLORREF> pixels;
    int cx = 0, cy = 0;
    // The pixels come row by row, cx to a row; starting at row 20 skips the first line of text.
    EXPECT_TRUE(TestDriver::ShownPixels(*d.Control(100), pixels, cx, cy));
    int ink = 0;
    for (int y = 20; y < cy; ++y)
      for (int x = 0; x < cx; ++x) {
        const COLORREF c = pixels[std::size_t(y) * cx + x];
        // A channel sum below 3 * 96 = 288, meaning an average below 96, counts as dark ink.
        if (GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 96) ++ink;
      }
    return ink;
  }
};

TEST_F(AirHeaterDialog, ShowsTheTypeAndRemovesIt) {
  TArdAirHeaterParams p;
  Fill(p);
  // The pointer is only ever compared, never followed; the checks after Run show that removing the
  // type leaves targetSet as it was.
  EmAIRHEATERSET* const target = reinterpret_cast<EmAIRHEATERSET*>(&p);
  p.targetSet = target;
  int typedInk = 0, removedInk = 0;
  const int result = Run(p, [&](TDialog& d) {
    const std::string text = ReadControl(d, 100).text;
    EXPECT_EQ(text.substr(0, text.find('\n')), "Typ:\t\tKWG 40");
    EXPECT_NE(text.find("Abmessungen:\t2.5 x 1.2 x 0.8"), std::string::npos);
    EXPECT_TRUE(ReadControl(d, 101).enabled);
    typedInk = InkBelowFirstLine(d);

    ASSERT_TRUE(ClickButton(d, 101));
    EXPECT_EQ(ReadControl(d, 100).text, "(nichts)");
    EXPECT_FALSE(ReadControl(d, 101).enabled);
    // After Remove the focus moves to OK, so Enter would accept the removal.
    EXPECT_TRUE(ReadControl(d, IDOK).focused);
    removedInk = InkBelowFirstLine(d);
    // While the dialog is open, the caller's record still holds the old name.
    EXPECT_STREQ(p.typeName.val, "KWG 40") << "the caller's record waits for OK";
    ClickButton(d, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  // More than 50 dark pixels below the first line mean the further lines were drawn; after removal
  // there are none.
  EXPECT_GT(typedInk, 50) << "five lines are drawn";
  EXPECT_EQ(removedInk, 0) << "(nichts) is one line";
  // Removing the type leaves a null type name and undefined figures.
  EXPECT_EQ(p.typeName.id, EDC_VNUL);
  EXPECT_EQ(p.power.id, EDC_VUDF);
  EXPECT_EQ(p.height.id, EDC_VUDF);
  EXPECT_EQ(p.targetSet, target);

  // Removing, then cancelling, leaves the caller's record.
  TArdAirHeaterTypeParams q;
  Fill(q);
  // Removing and then cancelling returns IDCANCEL and leaves every field of q as Fill set it.
  EXPECT_EQ(Run(q, [](TDialog& d) {
    ClickButton(d, 101);
    ClickButton(d, IDCANCEL);
  }), IDCANCEL);
  EXPECT_STREQ(q.typeName.val, "KWG 40");
  EXPECT_EQ(q.power.val, 40000);
}

TEST_F(AirHeaterDialog, UndecidedTypeCanBeRemoved) {
  TArdAirHeaterTypeParams p;  // several units of different types
  // An undefined type name is how merged units of different types arrive.
  p.typeName.id = EDC_VUDF;
  p.power.Set(9000);
  EXPECT_EQ(Run(p, [](TDialog& d) {
    const std::string text = ReadControl(d, 100).text;
    EXPECT_EQ(text.substr(0, text.find('\n')), "Typ:\t\t");
    EXPECT_NE(text.find("Leistung:\t9000\n"), std::string::npos);
    EXPECT_TRUE(ReadControl(d, 101).enabled);
    TestDriver::PressEnter(d);
  }), IDOK);
  // OK with nothing removed or chosen stores no type, so the units keep their differing types.
  EXPECT_EQ(p.typeName.id, EDC_VUDF) << "OK without a change keeps the units' types";
  EXPECT_EQ(p.power.val, 9000);
}

TEST_F(AirHeaterDialog, TypeChosenFromTheCatalogue) {
  // Two catalogue entries, each with a name and then power, air flow, temperature rise, length,
  // width and height.
  WriteUnitTypes({{"WLA 30", 30000, 2800, 30, 2.0, 1.0, 0.9}, {"WLA 60", 60000, 5200, 38, 2.4, 1.3, 1.1}});
  TArdAirHeaterTypeParams p;
  std::string caption;
  const int result = Run(p, [&](TDialog& d) {
    EXPECT_EQ(ReadControl(d, 100).text, "(nichts)");
    // The catalogue dialog opens from inside this script, so its own script is queued before
    // button 102 is clicked.
    TestDriver::QueueDialog([&](TDialog& ctlg) {
      caption = ctlg.GetWindowText();
      EXPECT_EQ(ReadControl(ctlg, 100).entries, (std::vector<std::string>{"WLA 30", "WLA 60"}));
      EXPECT_TRUE(TestDriver::SelectEntry(ctlg, 100, "WLA 60"));
      ClickButton(ctlg, IDOK);
    });
    ASSERT_TRUE(ClickButton(d, 102));
    EXPECT_EQ(ReadControl(d, 100).text,
              "Typ:\t\tWLA 60\nLeistung:\t60000\nLuftdurchfluss:\t5200\nTemp.erh\xF6hung:\t38\n"
              "Abmessungen:\t2.4 x 1.3 x 1.1");
    EXPECT_TRUE(ReadControl(d, 101).enabled);
    EXPECT_TRUE(ReadControl(d, IDOK).focused);

    // A cancelled choice keeps the description.
    TestDriver::QueueDialog([](TDialog& ctlg) { TestDriver::PressEscape(ctlg); });
    ClickButton(d, 102);
    EXPECT_EQ(ReadControl(d, 100).text.substr(0, 12), "Typ:\t\tWLA 60");
    ClickButton(d, IDOK);
  });
  ASSERT_EQ(result, IDOK);
  EXPECT_EQ(caption, "Katalog der Warmluftaggregate");
  EXPECT_STREQ(p.typeName.val, "WLA 60");
  const double want[] = {60000, 5200, 38, 2.4, 1.3, 1.1};
  const TEdcFloat* got[] = {&p.power, &p.airFlow, &p.tempRise, &p.length, &p.width, &p.height};
  // Every figure copied from the catalogue arrives as a defined value.
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(got[i]->id, EDC_VVAL) << i;
    EXPECT_EQ(got[i]->val, want[i]) << i;
  }
}

TEST_F(AirHeaterDialog, MissingOrDamagedCatalogueChangesNothing) {
  TArdAirHeaterTypeParams p;
  auto chooseAndKeep = [](TDialog& d) {
    ClickButton(d, 102);
    EXPECT_EQ(ReadControl(d, 100).text, "(nichts)");
    // A missing catalogue shows a message box but leaves the unit dialog open.
    EXPECT_TRUE(IsOpen(d));
    ClickButton(d, IDOK);
  };
  EXPECT_EQ(Run(p, chooseAndKeep), IDOK);
  // A missing file is only a message, with no error report.
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Katalog liegt nicht vor."});
  EXPECT_EQ(reports, 0);

  const char raw[] = "\xA6\x12" "SCAT/AIRHEATER/ARC\x01\x00\x00\x00\xA1\x00\x00";
  // sizeof raw - 1 drops the literal's terminating zero, so only the bytes shown are written.
  FILE* f = std::fopen((dir / ".TvAgreg.arc").c_str(), "wb");
  std::fwrite(raw, 1, sizeof raw - 1, f);
  std::fclose(f);
  EXPECT_EQ(Run(p, chooseAndKeep), IDOK);
  // A damaged file is reported once and still leaves the type null.
  EXPECT_EQ(reports, 1) << "the read error is reported by the dialog";
  EXPECT_EQ(p.typeName.id, EDC_VNUL);
}

}  // namespace
