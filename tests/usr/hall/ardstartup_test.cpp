/*
 * Checks that raising an exception kind with a file argument, then taking and reporting it, shows
 * exactly one message box whose text is that kind's message with the argument inserted as plain
 * text. Before each test the fixture clears the shared CdeXs state, routes reporting through
 * ShowExceptionMessage and clears the driver's record of boxes and beeps. Report runs the raise,
 * take and report steps in order and hands back the single box. Percent signs in the argument or
 * in a general text must appear verbatim and are never read as format directives.
 */
#include "usr/hall/ardstartup.h"
#include "lib/exception.h"
#include "platform/resource.h"
#include "platform/testdriver.h"

#include <gtest/gtest.h>
#include <string>

namespace {

class ExceptionReport : public ::testing::Test {
 protected:
  void SetUp() override {
    UseResources(ArdentaResources);
    CdeXs = CdeXSTATE{};
    SetTreatHook(ShowExceptionMessage);
    TestDriver::AnswerMessageBoxes(nullptr);
    TestDriver::Reset();
  }
  // Clearing CdeXs again keeps an exception left pending here from leaking into later tests.
  void TearDown() override { CdeXs = CdeXSTATE{}; }

  // Raises kind with arg, takes and reports it; returns the one box shown.
  TestDriver::ShownMessageBox Report(CdeXKIND kind, const char* arg) {
    CdeRaiseArg(kind, arg, "test.cpp", 1);
    CdeTakeAndReport();
    EXPECT_EQ(TestDriver::MessageBoxes().size(), 1u);
    // An empty box is returned when none was shown, so the failed count above is reported instead
    // of indexing an empty vector.
    return TestDriver::MessageBoxes().empty() ? TestDriver::ShownMessageBox{} : TestDriver::MessageBoxes()[0];
  }
};

TEST_F(ExceptionReport, EachKindShowsItsTextAsAnErrorWithTheName) {
  // matched is 1 for every kind with its own text and 0 only for XUNKNOWN.
  struct Case { CdeXKIND kind; const char* text; int matched; } cases[] = {
      {XALLOC, "Ungenug Speicher!", 1},
      {XLIMIT, "Interne Programmtabellen \xFC" "berf\xFC" "llt!", 1},
      {XCDE_INVOLVED, "Versuch um \xDC" "bertragung von Fehldaten!", 1},
      {XFFOUND, "Datei \"/h/a.sc1\" nicht gefunden!", 1},
      {XFOPEN, "Datei \"/h/a.sc1\" kann nicht ge\xF6" "ffnet werden!\nWahrscheinlich falscher Name.", 1},
      {XFREAD, "Datei \"/h/a.sc1\" kann nicht gelesen werden!\nM\xF6" "glicher Dateischaden.", 1},
      {XDCREATE, "Verzeichnis \"/h/a.sc1\" kann nicht gebildet werden!\nWahrscheinlich falscher Name.", 1},
      {XUNKNOWN, "N\xE4" "her nicht spezifizierter Fehler!", 0},
  };
  for (const Case& c : cases) {
    // Resetting per case makes the box count and the beep count cover this one report alone.
    TestDriver::Reset();
    TestDriver::ShownMessageBox box = Report(c.kind, "/h/a.sc1");
    EXPECT_EQ(box.text, c.text) << c.kind;
    EXPECT_EQ(CdeXs.matched, c.matched) << c.kind;
    EXPECT_EQ(TestDriver::Beeps(), 1) << c.kind;
  }
}

TEST_F(ExceptionReport, GeneralTextIsShownAsItStandsNeverAsAFormat) {
  // A leading '!' is dropped from the shown text and gives one beep; the second text has none and
  // gives no beep.
  EXPECT_EQ(Report(XGENERAL, "!Fehler bei 100% %s %n").text, "Fehler bei 100% %s %n");
  EXPECT_EQ(TestDriver::Beeps(), 1);
  TestDriver::Reset();
  EXPECT_EQ(Report(XGENERAL, "Hinweis %d").text, "Hinweis %d");
  EXPECT_EQ(TestDriver::Beeps(), 0);
}

TEST_F(ExceptionReport, FileNameWithPercentSignsIsNotAFormat) {
  EXPECT_EQ(Report(XFWRITE, "/h/100%s.sc1").text,
            "Keine Eintr\xE4" "ge in Datei \"/h/100%s.sc1\" m\xF6" "glich!\nWahrscheinlich wenig Platz auf der Platte.");
}

}  // namespace
