/*
 * Pins down the EDC value types: fixed-size text values (short, long, and a bare view over a
 * caller's buffer), merging, and text conversion. Each value carries an id: EDC_VVAL, EDC_VUDF,
 * EDC_VNUL, or another small number the tests treat as a choice. Most operations report a cut or
 * unreadable text by setting the id to EDC_VUDF. The merge operations test, merge, load and store
 * a dialog value against an object value. Floats with SI prefixes, ints and times are converted in
 * both directions. A fixture installs a small string table and restores the program's resources
 * afterwards, and the death tests stop the test driver first.
 */
#include "usr/framework/edcvalue.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "platform/application.h"
#include "platform/resource.h"
#include "platform/testdriver.h"
#include "tests/support/germanlocale.h"

namespace {

// Any id other than the three named ones is printed as "choice", matching how the tables use small
// positive ids.
const char* IdName(int id) {
  switch (id) {
    case EDC_VVAL: return "VVAL";
    case EDC_VUDF: return "VUDF";
    case EDC_VNUL: return "VNUL";
    default: return "choice";
  }
}

// ---------------------------------------------------------------- texts

TEST(EdcValueText, SetKeepsTheIdOnlyWhenTheWholeTextFits) {
  // A short value holds 31 characters plus the terminator. At 31 the given id survives, and at 32
  // or more the text is cut to 31 and the id becomes EDC_VUDF.
  struct Case { int length; int id; int want; } cases[] = {
    {0, EDC_VVAL, EDC_VVAL}, {30, 7, 7}, {31, EDC_VVAL, EDC_VVAL},
    {31, EDC_VNUL, EDC_VNUL}, {32, EDC_VVAL, EDC_VUDF}, {200, 3, EDC_VUDF},
  };
  for (const Case& c : cases) {
    TEdcShortStr s;
    std::string text(size_t(c.length), 'x');
    if (!text.empty()) text[0] = 'a';
    EXPECT_EQ(s.Set(c.id, text.c_str()), c.want) << c.length;
    EXPECT_EQ(s.id, c.want) << c.length;
    EXPECT_EQ(std::string(s.val), text.substr(0, 31)) << c.length;
  }
  // A long value holds 255 characters by the same rule, so 256 characters give EDC_VUDF and keep
  // the first 255.
  TEdcLongStr l;
  std::string text(255, 'y');
  EXPECT_EQ(l.Set(EDC_VVAL, text.c_str()), EDC_VVAL);
  EXPECT_EQ(l.Set(EDC_VVAL, (text + "z").c_str()), EDC_VUDF);
  EXPECT_EQ(std::string(l.val), text);
}

TEST(EdcValueText, ConstructionAttachesTheOwnBufferAndCopiesText) {
  // A bare text value has no buffer and max 0, so it cannot be written.
  TEdcAStr bare;
  EXPECT_EQ(bare.id, EDC_VUDF);
  EXPECT_EQ(bare.val, nullptr);
  EXPECT_EQ(bare.max, 0);

  TEdcShortStr s;
  EXPECT_EQ(s.id, EDC_VUDF);
  EXPECT_EQ(s.max, SHORTSTRMAX);
  // The short value's buffer lies inside the object itself, so copying must repoint val rather
  // than copy the pointer.
  EXPECT_TRUE(s.val >= reinterpret_cast<char*>(&s) &&
              s.val < reinterpret_cast<char*>(&s) + sizeof s);
  TEdcLongStr l("Halle");
  EXPECT_EQ(l.max, LONGSTRMAX);
  EXPECT_EQ(l.id, EDC_VVAL);

  // Copies hold their own buffer, not the original's.
  TEdcShortStr a("Halle 1");
  a.id = 5;
  TEdcShortStr b(a);
  EXPECT_NE(b.val, a.val);
  EXPECT_STREQ(b.val, "Halle 1");
  EXPECT_EQ(b.id, 5);
  a = "Halle 2";
  EXPECT_STREQ(b.val, "Halle 1");
  // Assignment from a value copies its id too, so b takes EDC_VVAL from a.
  b = a;
  EXPECT_STREQ(b.val, "Halle 2");
  EXPECT_EQ(b.id, EDC_VVAL);

  // A long text given to a short value is cut and undefined.
  TEdcShortStr cut(l = std::string(100, 'q').c_str());
  EXPECT_EQ(cut.id, EDC_VUDF);
  EXPECT_EQ(std::strlen(cut.val), 31u);
  EXPECT_EQ(l.id, EDC_VVAL);

  EXPECT_GE(l.Size(), int(sizeof(TEdcAStr)) + LONGSTRMAX);
  EXPECT_GE(s.Size(), int(sizeof(TEdcAStr)) + SHORTSTRMAX);
  TEdcValue& asValue = l;
  // Size is virtual: through a TEdcValue reference it still reports the whole long value.
  EXPECT_EQ(asValue.Size(), int(sizeof(TEdcLongStr)));
}

TEST(EdcValueText, AssignFromAViewOfTheSameBuffer) {
  TEdcShortStr s("abcdef");
  // The view starts two characters into s's own buffer, so Assign must cope with overlapping
  // source and target. Assigning s to itself must keep the text.
  TEdcAStr view(s.val + 2, 10, EDC_VVAL);
  s.Assign(view);
  EXPECT_STREQ(s.val, "cdef");
  EXPECT_EQ(s.id, EDC_VVAL);
  s.Assign(s);
  EXPECT_STREQ(s.val, "cdef");
}

TEST(EdcValueText, PrintfIsBoundedAndKeepsItsId) {
  TEdcShortStr s;
  // Printf sets the id it is given, here 4, whatever the text.
  s.Printf(4, "%s %d", "Zone", 12);
  EXPECT_STREQ(s.val, "Zone 12");
  EXPECT_EQ(s.id, 4);
  s.Printf(EDC_VVAL, "%s", std::string(100, 'w').c_str());
  // Unlike Set, a cut Printf keeps EDC_VVAL; only the text is bounded to 31 characters.
  EXPECT_EQ(std::strlen(s.val), 31u);
  EXPECT_EQ(s.id, EDC_VVAL);
}

// A German user: the program has started (Qt takes the user's locale).
TEST(EdcValueText, NumbersUseThePointWhateverTheLocale) {
  ASSERT_TRUE(GermanLocaleInstalled()) << kGermanLocale << " is missing (tools/deps.sh generates it)";
  TApplication app("Ardenta");
  // The application has switched LC_TIME to the German locale, yet both formatting and parsing
  // below still use the point.
  ASSERT_STREQ(std::setlocale(LC_TIME, nullptr), kGermanLocale);
  TEdcShortStr s;
  s.Printf(EDC_VVAL, "%.2f", 2.5);
  EXPECT_STREQ(s.val, "2.50");
  s.FormatFloat(TEdcFloat(1.25), 2, nullptr, EDC_VVAL);
  EXPECT_STREQ(s.val, "1.25");
  s = "3.5";
  EXPECT_EQ(s.ParseFloat(nullptr).val, 3.5);
  EXPECT_EQ(s.ParseFloat(nullptr).id, EDC_VVAL);
}

class EdcValueResources : public ::testing::Test {
 protected:
  void SetUp() override {
    // Strings 1 to 3 form the table. String 3 is longer than 31 characters and string 1 is a
    // format for PrintfRes.
    static const ResStringData strings[] = {
      {1, "Zone %s: %d"}, {2, "kurz"}, {3, "ein viel zu langer Text f\xFCr einen kurzen Wert"}};
    // The module has only strings; its other tables are empty.
    static const ResModule module = {"Values", strings, 3, nullptr, 0, nullptr, 0, nullptr, 0};
    UseResources(module);
  }
  // The program's resources are restored so later tests find their usual strings.
  void TearDown() override { UseResources(ArdentaResources); }
};

TEST_F(EdcValueResources, SetResAndPrintfResLoadTheStringTable) {
  TEdcShortStr s;
  // SetRes returns the id it stores: the given one when the text fits, EDC_VUDF when it is cut.
  EXPECT_EQ(s.SetRes(6, 2), 6);
  EXPECT_STREQ(s.val, "kurz");
  EXPECT_EQ(s.SetRes(EDC_VVAL, 3), EDC_VUDF);
  EXPECT_EQ(std::strlen(s.val), 31u);
  // An id missing from the table gives an empty text, and the given id is kept.
  EXPECT_EQ(s.SetRes(EDC_VVAL, 99), EDC_VVAL);  // missing: empty text
  EXPECT_STREQ(s.val, "");
  TEdcLongStr l;
  l.PrintfRes(EDC_VNUL, 1, "Nord", 3);
  EXPECT_STREQ(l.val, "Zone Nord: 3");
  EXPECT_EQ(l.id, EDC_VNUL);
}

TEST(EdcValueText, IsBlankOnWhiteSpaceOnly) {
  struct Case { const char* text; bool blank; } cases[] = {
    {"", true}, {"   ", true}, {" \t\r\n", true}, {"\xA0", true}, {" x ", false}, {".", false},
  };
  for (const Case& c : cases) {
    TEdcShortStr s(c.text);
    // IsBlank asserts that the id is not EDC_VUDF, and a text constructor may leave it undefined,
    // so any defined id is set first.
    s.id = 3;  // any defined id
    EXPECT_EQ(s.IsBlank(), c.blank) << '"' << c.text << '"';
  }
}

// ---------------------------------------------------------------- merging

TEST(EdcValueMerge, EqualityTable) {
  // Two values are equal when their ids match, and their data are compared only when both are
  // EDC_VVAL. Two undefined values, two EDC_VNUL values, or two equal choices match whatever their
  // data.
  struct Case { int thisId; int thisVal; int otherId; int otherVal; bool equal; } cases[] = {
    {EDC_VVAL, 1, EDC_VVAL, 1, true},   {EDC_VVAL, 1, EDC_VVAL, 2, false},
    {EDC_VVAL, 1, EDC_VUDF, 1, false},  {EDC_VVAL, 1, 3, 1, false},
    {EDC_VUDF, 1, EDC_VUDF, 2, true},   {EDC_VUDF, 1, EDC_VVAL, 1, false},
    {EDC_VNUL, 1, EDC_VNUL, 9, true},   {EDC_VNUL, 1, EDC_VUDF, 1, false},
    {3, 1, 3, 2, true},                 {3, 1, 4, 1, false},
    {0, 1, EDC_VNUL, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(IdName(c.thisId)) + " " + std::to_string(c.thisId) + " vs " +
                 IdName(c.otherId) + " " + std::to_string(c.otherId));
    TEdcInt a, b;
    a.id = c.thisId, a.val = c.thisVal, b.id = c.otherId, b.val = c.otherVal;
    // Test answers true for an undefined dialog value, else equality.
    EXPECT_EQ(a.MergeValue(EDC_MERGE_TEST, b), c.thisId == EDC_VUDF || c.equal);
    EXPECT_EQ(a.id, c.thisId);
    // Merge makes this undefined exactly when unequal and keeps the datum.
    EXPECT_TRUE(a.MergeValue(EDC_MERGE_MERGE, b));
    EXPECT_EQ(a.id, c.equal ? c.thisId : EDC_VUDF);
    EXPECT_EQ(a.val, c.thisVal);
    EXPECT_EQ(b.id, c.otherId);

    // The plain value, the double and the time follow the same table.
    TEdcValue v, w;
    v.id = c.thisId, w.id = c.otherId;
    EXPECT_TRUE(v.MergeValue(EDC_MERGE_MERGE, w));
    // A plain TEdcValue has no datum, so only the ids decide.
    EXPECT_EQ(v.id, c.thisId == c.otherId ? c.thisId : EDC_VUDF);
    TEdcFloat f, g;
    f.id = c.thisId, f.val = c.thisVal, g.id = c.otherId, g.val = c.otherVal;
    EXPECT_EQ(f.MergeValue(EDC_MERGE_TEST, g), c.thisId == EDC_VUDF || c.equal);
    TEdcTime t(2000, 1, 1, 12, 0, 0), u(2000, 1, 1, 12, 0, 0);
    // The second field carries the datum, so two times differ only there.
    t.id = c.thisId, t.second = int16_t(c.thisVal), u.id = c.otherId, u.second = int16_t(c.otherVal);
    EXPECT_EQ(t.MergeValue(EDC_MERGE_TEST, u), c.thisId == EDC_VUDF || c.equal);
    TEdcShortStr s(std::to_string(c.thisVal).c_str()), r(std::to_string(c.otherVal).c_str());
    s.id = c.thisId, r.id = c.otherId;
    EXPECT_EQ(s.MergeValue(EDC_MERGE_TEST, r, true), c.thisId == EDC_VUDF || c.equal);
  }
}

TEST(EdcValueMerge, DoublesCompareExactly) {
  // In binary 0.1 + 0.2 is not the double 0.3, so the test fails. Merge then makes sum undefined
  // but keeps its datum.
  TEdcFloat sum(0.1 + 0.2), third(0.3);
  EXPECT_FALSE(sum.MergeValue(EDC_MERGE_TEST, third));
  EXPECT_TRUE(sum.MergeValue(EDC_MERGE_MERGE, third));
  EXPECT_EQ(sum.id, EDC_VUDF);
  EXPECT_EQ(sum.val, 0.1 + 0.2);
}

TEST(EdcValueMerge, TimesCompareAllSixFields) {
  TEdcTime a(2000, 2, 29, 10, 0, 0), b(2000, 2, 29, 10, 0, 1);
  EXPECT_FALSE(a.MergeValue(EDC_MERGE_TEST, b));
  b.second = 0;
  EXPECT_TRUE(a.MergeValue(EDC_MERGE_TEST, b));
  // With true, SetDate leaves the hour at -1, so a value matching in date alone no longer equals
  // a.
  b.SetDate(2000, 2, 29, true);
  EXPECT_EQ(b.hour, -1);
  EXPECT_FALSE(a.MergeValue(EDC_MERGE_TEST, b));
}

TEST(EdcValueMerge, TextsMatchExactlyOrIgnoringCaseAndBlanks) {
  // Without exact, the texts match as the string matching does: case and the
  // length of blank runs do not count, a blank between two words does.
  struct Case { const char* dialog; const char* object; bool exact; bool equal; } cases[] = {
    {"Halle 1", "Halle 1", true, true},   {"Halle 1", "halle 1", true, false},
    {"Halle 1", "halle 1", false, true},  {"Halle  1", " halle 1 ", false, true},
    {"Halle 1", "halle1", false, false},  {"Halle 1", "halle1", true, false},
    {"Halle 1", "Halle 2", false, false},
  };
  for (const Case& c : cases) {
    TEdcShortStr a(c.dialog), b(c.object);
    EXPECT_TRUE(a.MergeValue(EDC_MERGE_MERGE, b, c.exact));
    EXPECT_EQ(a.id, c.equal ? EDC_VVAL : EDC_VUDF) << c.dialog << " / " << c.object;
    // Merging never changes the dialog text, only its id.
    EXPECT_STREQ(a.val, c.dialog);
  }
}

TEST(EdcValueMerge, LoadAndStore) {
  TEdcInt dialog, object(42);
  // Load copies the object's id and datum into the dialog value.
  EXPECT_TRUE(dialog.MergeValue(EDC_MERGE_LOAD, object));
  EXPECT_EQ(dialog.id, EDC_VVAL);
  EXPECT_EQ(dialog.val, 42);

  // Storing an undefined dialog value leaves the object as it is.
  TEdcInt undefined;
  undefined.val = 7;
  EXPECT_TRUE(undefined.MergeValue(EDC_MERGE_STORE, object));
  EXPECT_EQ(object.id, EDC_VVAL);
  EXPECT_EQ(object.val, 42);
  TEdcInt choice;
  choice.id = 2, choice.val = 9;
  EXPECT_TRUE(choice.MergeValue(EDC_MERGE_STORE, object));
  EXPECT_EQ(object.id, 2);
  EXPECT_EQ(object.val, 9);

  TEdcValue v, w;
  w.id = EDC_VNUL;
  // Storing an undefined plain value leaves w at EDC_VNUL, and loading then copies that id.
  EXPECT_TRUE(v.MergeValue(EDC_MERGE_STORE, w));
  EXPECT_EQ(w.id, EDC_VNUL);
  EXPECT_TRUE(v.MergeValue(EDC_MERGE_LOAD, w));
  EXPECT_EQ(v.id, EDC_VNUL);

  TEdcTime t, stored(1999, 12, 31, 23, 59, 58);
  EXPECT_TRUE(t.MergeValue(EDC_MERGE_STORE, stored));
  EXPECT_EQ(stored.id, EDC_VVAL);
  EXPECT_EQ(stored.second, 58);
  EXPECT_TRUE(t.MergeValue(EDC_MERGE_LOAD, stored));
  EXPECT_EQ(t.year, 1999);

  // Unknown operations do nothing.
  TEdcFloat f(1.0), g(2.0);
  // Operations 0 and 5 are not merge operations. They return true and leave both values alone.
  EXPECT_TRUE(f.MergeValue(0, g));
  EXPECT_TRUE(f.MergeValue(5, g));
  EXPECT_EQ(f.id, EDC_VVAL);
  EXPECT_EQ(g.val, 2.0);
}

TEST(EdcValueMerge, TextLoadAndStoreFailWhenTheTextIsCut) {
  TEdcLongStr object(std::string(40, 'n').c_str());
  TEdcShortStr dialog;
  // Forty characters do not fit a short value, so load fails and leaves the dialog undefined.
  EXPECT_FALSE(dialog.MergeValue(EDC_MERGE_LOAD, object, true));
  EXPECT_EQ(dialog.id, EDC_VUDF);
  TEdcLongStr undefinedObject;
  undefinedObject.Set(EDC_VUDF, std::string(40, 'u').c_str());
  // An undefined object loads without failing even though its text would not fit.
  EXPECT_TRUE(dialog.MergeValue(EDC_MERGE_LOAD, undefinedObject, true));

  TEdcLongStr wide(std::string(40, 'w').c_str());
  TEdcShortStr narrow("alt");
  // Store fails the same way when the target is too small, and the target becomes undefined.
  EXPECT_FALSE(wide.MergeValue(EDC_MERGE_STORE, narrow, true));
  EXPECT_EQ(narrow.id, EDC_VUDF);
  TEdcLongStr fits("neu");
  fits.id = 4;
  // A fitting store copies both the text and the id 4.
  EXPECT_TRUE(fits.MergeValue(EDC_MERGE_STORE, narrow, true));
  EXPECT_EQ(narrow.id, 4);
  EXPECT_STREQ(narrow.val, "neu");
  TEdcLongStr none;
  // An undefined dialog value stores nothing, so narrow keeps "neu".
  EXPECT_TRUE(none.MergeValue(EDC_MERGE_STORE, narrow, true));
  EXPECT_STREQ(narrow.val, "neu");
}

// ---------------------------------------------------------------- formatting

TEST(EdcValueFormat, FloatTable) {
  // With -1 decimals the prefix from a to E is chosen so the number is below 1000: 1500 W gives
  // "1.5 kW". Outside that range exponent notation is used without unit, as 1e21 and 1e-21 show.
  // An empty unit marks the prefix with '.', and a null unit gives no prefix at all. Fixed
  // decimals still scale, so 1234.5 with one decimal gives "1.2 km". The unit is appended
  // literally, so "%d" stays text.
  struct Case { double v; int decimals; const char* unit; const char* text; } cases[] = {
    {1500, -1, "W", "1.5 kW"},     {0.002, -1, "W", "2 mW"},      {0, -1, "W", "0 W"},
    {150, -1, "W", "150 W"},       {999, -1, "W", "999 W"},       {1000, -1, "W", "1 kW"},
    {9.99e20, -1, "W", "999 EW"},  {1e21, -1, "W", "1e+21"},      {1e-19, -1, "W", "0.1 aW"},
    {1e-20, -1, "W", "0.01 aW"},   {1e-21, -1, "W", "1e-21"},     {1e18, -1, "W", "1 EW"},
    {1500, -1, "", "1.5 k."},      {150, -1, "", "150"},          {0.5, -1, "", "500 m."},
    {1500, -1, nullptr, "1500"},   {1500, 2, nullptr, "1500.00"}, {2.5, 0, nullptr, "2"},
    {1234.5, 1, "m", "1.2 km"},    {-1500, -1, "W", "-1.5 kW"},   {2.5e6, 3, "Pa", "2.500 MPa"},
    {12, -1, "%d", "12 %d"},       {0.1 + 0.2, -1, nullptr, "0.3"},
  };
  for (const Case& c : cases) {
    TEdcShortStr s;
    s.FormatFloat(TEdcFloat(c.v), c.decimals, c.unit, EDC_VVAL);
    EXPECT_STREQ(s.val, c.text) << c.v << " " << c.decimals << " " << (c.unit ? c.unit : "NULL");
    EXPECT_EQ(s.id, EDC_VVAL) << c.v;
  }
}

TEST(EdcValueFormat, FloatIdsAndBounds) {
  TEdcShortStr s("alt");
  // An undefined float leaves the old text and sets EDC_VUDF instead of the given id.
  s.FormatFloat(TEdcFloat(), -1, "W", EDC_VVAL);
  EXPECT_EQ(s.id, EDC_VUDF);
  EXPECT_STREQ(s.val, "alt");

  TEdcFloat nothing(25.0);
  nothing.id = EDC_VNUL;
  // An EDC_VNUL float still formats its datum, with the id passed in.
  s.FormatFloat(nothing, -1, nullptr, 3);
  EXPECT_STREQ(s.val, "25");
  EXPECT_EQ(s.id, 3);

  // A number longer than the buffer never overruns it and is undefined.
  s.FormatFloat(TEdcFloat(1e30), 2, nullptr, EDC_VVAL);
  EXPECT_EQ(s.id, EDC_VUDF);
  EXPECT_LT(std::strlen(s.val), 32u);
  s.FormatFloat(TEdcFloat(1e-30), 40, "W", EDC_VVAL);
  EXPECT_EQ(s.id, EDC_VUDF);
  EXPECT_LT(std::strlen(s.val), 32u);
  // The unit counts against the buffer too.
  s.FormatFloat(TEdcFloat(1.0), -1, std::string(30, 'u').c_str(), EDC_VVAL);
  EXPECT_EQ(s.id, EDC_VUDF);
  EXPECT_EQ(std::strlen(s.val), 31u);
  // Exactly 31 characters still fit.
  s.FormatFloat(TEdcFloat(1.0), -1, std::string(29, 'u').c_str(), EDC_VVAL);
  EXPECT_EQ(s.id, EDC_VVAL);
  EXPECT_EQ(std::strlen(s.val), 31u);

  // A non-finite number gets no prefix.
  s.FormatFloat(TEdcFloat(std::numeric_limits<double>::infinity()), -1, "W", EDC_VVAL);
  // Infinity is written as "inf", without prefix or unit.
  EXPECT_STREQ(s.val, "inf");
}

TEST(EdcValueFormat, Int) {
  struct Case { int v; const char* text; } cases[] = {
    {0, "0"}, {-17, "-17"}, {2147483647, "2147483647"}, {-2147483647 - 1, "-2147483648"},
  };
  for (const Case& c : cases) {
    TEdcShortStr s;
    s.FormatInt(TEdcInt(c.v), EDC_VVAL);
    EXPECT_STREQ(s.val, c.text);
    EXPECT_EQ(s.id, EDC_VVAL);
  }
  TEdcShortStr s("alt");
  s.FormatInt(TEdcInt(), 5);
  EXPECT_EQ(s.id, EDC_VUDF);
  EXPECT_STREQ(s.val, "alt");
  TEdcInt choice(8);
  choice.id = 2;
  s.FormatInt(choice, 2);
  EXPECT_STREQ(s.val, "8");
  EXPECT_EQ(s.id, 2);
  char small[4];
  // A four-byte view holds three characters, so 12345 becomes "123" and the view undefined.
  TEdcAStr view(small, sizeof small, EDC_VVAL);
  view.FormatInt(TEdcInt(12345), EDC_VVAL);
  EXPECT_EQ(view.id, EDC_VUDF);
  EXPECT_STREQ(small, "123");
}

TEST(EdcValueFormat, TimeTable) {
  // The default format writes day, month and year, then hours with minutes and seconds as two
  // digits. A field of -1 is written as '?'. Characters outside the format letters, such as "%n",
  // are copied as they stand.
  struct Case { TEdcTime t; const char* format; const char* text; } cases[] = {
    {TEdcTime(2000, 2, 29, 10, 5, 7), nullptr, "29.2.2000, 10:05:07"},
    {TEdcTime(-1, -1, -1, -1, -1, -1), nullptr, "?.?.?, ?:?:?"},
    {TEdcTime(99, 1, 2, 0, 0, 0), "y-M-d h.m.s", "99-1-2 0.00.00"},
    {TEdcTime(2024, 12, 24, -1, -1, -1), "d.M.r", "24.12.2024"},
    {TEdcTime(2024, 12, 24, 8, 30, -1), "h:m (s) %n", "8:30 (?) %n"},
  };
  for (const Case& c : cases) {
    TEdcShortStr s;
    s.FormatTime(c.t, c.format, 6);
    EXPECT_STREQ(s.val, c.text);
    EXPECT_EQ(s.id, 6);
  }
  TEdcShortStr s("alt");
  s.FormatTime(TEdcTime(), nullptr, EDC_VVAL);
  EXPECT_EQ(s.id, EDC_VUDF);
  EXPECT_STREQ(s.val, "alt");
  // Within the buffer: a cut time is undefined.
  char small[8];
  TEdcAStr view(small, sizeof small, EDC_VVAL);
  view.FormatTime(TEdcTime(2000, 1, 1, 1, 1, 1), nullptr, EDC_VVAL);
  EXPECT_EQ(view.id, EDC_VUDF);
  // Eight bytes hold seven characters, so the time is cut inside the year.
  EXPECT_STREQ(small, "1.1.200");
}

// ---------------------------------------------------------------- parsing

TEST(EdcValueParse, IntTable) {
  // ParseInt accepts blanks around the number, a sign, and decimal digits with leading zeros. It
  // refuses values outside int, hex, exponents, inner blanks and empty text.
  struct Case { const char* text; bool valid; int value; } cases[] = {
    {"42", true, 42},          {"  -7  ", true, -7},       {"+3", true, 3},
    {"\t12\n", true, 12},      {"2147483647", true, 2147483647},
    {"-2147483648", true, -2147483647 - 1},                {"2147483648", false, 0},
    {"-2147483649", false, 0}, {"99999999999", false, 0}, {"3.0", false, 0},
    {"", false, 0},            {"   ", false, 0},         {"-", false, 0},
    {"0x10", false, 0},        {"12 3", false, 0},        {"1e3", false, 0},
    {"007", true, 7},
  };
  for (const Case& c : cases) {
    TEdcShortStr s(c.text);
    TEdcInt v = s.ParseInt();
    EXPECT_EQ(v.id, c.valid ? EDC_VVAL : EDC_VUDF) << '"' << c.text << '"';
    if (c.valid) {
      EXPECT_EQ(v.val, c.value) << c.text;
    }
    // Parsing never changes the text.
    EXPECT_STREQ(s.val, c.text);
  }
  TEdcShortStr undefined("5");
  undefined.id = EDC_VUDF;
  // An undefined text parses to EDC_VUDF even when it reads as a number, while any defined id,
  // such as a choice, gives EDC_VVAL.
  EXPECT_EQ(undefined.ParseInt().id, EDC_VUDF);
  TEdcShortStr choice("5");
  choice.id = 1;
  EXPECT_EQ(choice.ParseInt().id, EDC_VVAL);
}

TEST(EdcValueParse, FloatWithoutUnitTable) {
  // Without a unit the whole text must be a decimal number. Underflow to 0 passes, overflow fails.
  // inf, nan and hex are refused, and so is anything after the number, even a unit.
  struct Case { const char* text; bool valid; double value; } cases[] = {
    {"2.5", true, 2.5},       {"  -1e3 ", true, -1000},   {"+.5", true, 0.5},
    {"5.", true, 5},          {"1E-2", true, 0.01},       {"1e+2", true, 100},
    {"1e308", true, 1e308},   {"1e-400", true, 0},
    {"1e999", false, 0},      {"-1e999", false, 0},       {"inf", false, 0},
    {"nan", false, 0},        {"infinity", false, 0},     {"0x1p3", false, 0},
    {"0x10", false, 0},       {".", false, 0},            {"", false, 0},
    {"  ", false, 0},         {"2,5", false, 0},          {"1e", false, 0},
    {"1 W", false, 0},        {"e5", false, 0},
  };
  for (const Case& c : cases) {
    TEdcShortStr s(c.text);
    TEdcFloat v = s.ParseFloat(nullptr);
    EXPECT_EQ(v.id, c.valid ? EDC_VVAL : EDC_VUDF) << '"' << c.text << '"';
    if (c.valid) {
      EXPECT_EQ(v.val, c.value) << c.text;
    }
  }
}

TEST(EdcValueParse, FloatWithUnitTable) {
  // With a unit the blank before it and the prefix are optional, and text after the unit is
  // ignored. An exponent is refused. The prefix and unit are case-sensitive, and the unit must end
  // its word, so "Wh" fails. "1 m" with unit m is one unit, while "1 mm" is milli. An empty unit
  // needs '.' after the prefix. A 31-character number fits, and 32 characters are refused.
  struct Case { const char* text; const char* unit; bool valid; double value; } cases[] = {
    {"2,5 kW", "W", false, 0},        {" 2.5kW", "W", true, 2500},
    {"2.5 kW junk", "W", true, 2500}, {"2.5 KW", "W", false, 0},
    {"1e3 W", "W", false, 0},         {"+.5 W", "W", true, 0.5},
    {".", "W", false, 0},             {"150", "W", true, 150},
    {"150 W", "W", true, 150},        {"2 mW", "W", true, 0.002},
    {"0.1 aW", "W", true, 1e-19},     {"999 EW", "W", true, 9.99e20},
    {"3 Wh", "W", false, 0},          {"3 w", "W", false, 0},
    {"1 m", "m", true, 1},            {"1 mm", "m", true, 0.001},
    {"1.5 k.", "", true, 1500},       {"1.5 k", "", false, 0},
    {"150", "", true, 150},           {"1.5 m.x", "", true, 0.0015},
    {"1 .", "", false, 0},            {"-4 uF", "F", true, -4e-6},
    {"1 inf", "W", false, 0},         {"inf W", "W", false, 0},
    {"1234567890123456789012345678901 W", "W", true, 1234567890123456789012345678901.0},
    {"12345678901234567890123456789012 W", "W", false, 0},
  };
  for (const Case& c : cases) {
    TEdcLongStr s(c.text);
    TEdcFloat v = s.ParseFloat(c.unit);
    EXPECT_EQ(v.id, c.valid ? EDC_VVAL : EDC_VUDF) << '"' << c.text << "\" unit " << c.unit;
    if (c.valid) {
      EXPECT_EQ(v.val, c.value) << c.text;
    }
  }
  // A unit word longer than 31 characters is refused.
  std::string unit(32, 'u');
  TEdcLongStr s(("1 " + unit).c_str());
  EXPECT_EQ(s.ParseFloat(unit.c_str()).id, EDC_VUDF);
  unit.pop_back();
  s = ("1 " + unit).c_str();
  EXPECT_EQ(s.ParseFloat(unit.c_str()).id, EDC_VVAL);
}

// Every value written with -1 decimals reads back to within a few units in the last place, with or
// without a unit.
TEST(EdcValueParse, FormattedFloatsReadBack) {
  const double values[] = {1500, 0.002, 0, 150, 999, 1e-19, 9.99e20, 123.456, 4.2e-7};
  for (double v : values) {
    for (const char* unit : {"W", ""}) {
      TEdcShortStr s;
      s.FormatFloat(TEdcFloat(v), -1, unit, EDC_VVAL);
      TEdcFloat back = s.ParseFloat(unit);
      ASSERT_EQ(back.id, EDC_VVAL) << s.val;
      EXPECT_DOUBLE_EQ(back.val, v) << s.val;
    }
  }
}

// The fields read before the first out-of-range one are kept, and that field and the later ones
// stay -1. The day is checked against month and leap year only after all fields are read, so such
// texts keep every field but become EDC_VUDF. A format without a year allows the 29th of February.
// Blanks around fields and text after the format are allowed, and a two-digit year is kept as
// written.
TEST(EdcValueParse, TimeTable) {
  struct Case {
    const char* text; const char* format; bool valid;
    int year, month, day, hour, minute, second;
  } cases[] = {
    {"29.2.1900, 10:00:00", nullptr, false, 1900, 2, 29, 10, 0, 0},
    {"29.2.2000, 10:00:00", nullptr, true, 2000, 2, 29, 10, 0, 0},
    {"29.2.99, 10:00:00", nullptr, true, 99, 2, 29, 10, 0, 0},
    {"29.2.2023, 10:00:00", nullptr, false, 2023, 2, 29, 10, 0, 0},
    {"28.2.2023, 10:00:00", nullptr, true, 2023, 2, 28, 10, 0, 0},
    {"31.4.2000, 0:0:0", nullptr, false, 2000, 4, 31, 0, 0, 0},
    {"30.4.2000, 0:0:0", nullptr, true, 2000, 4, 30, 0, 0, 0},
    {"1.1.2000", nullptr, false, 2000, 1, 1, -1, -1, -1},
    {"1. 2. 2000 , 10 : 30 : 5", nullptr, true, 2000, 2, 1, 10, 30, 5},
    {"1.13.2000, 0:0:0", nullptr, false, -1, -1, 1, -1, -1, -1},
    {"1.1.2000, 24:0:0", nullptr, false, 2000, 1, 1, -1, -1, -1},
    {"1.1.2000, 0:60:0", nullptr, false, 2000, 1, 1, 0, -1, -1},
    {"0.1.2000, 0:0:0", nullptr, false, -1, -1, -1, -1, -1, -1},
    {"1.1.10000, 0:0:0", nullptr, false, -1, 1, 1, -1, -1, -1},
    {"1.1.2000, 0:0:0 und mehr", nullptr, true, 2000, 1, 1, 0, 0, 0},
    {"12:30", "h:m", true, -1, -1, -1, 12, 30, -1},
    {"2000-02-30", "y-M-d", false, 2000, 2, 30, -1, -1, -1},
    {"31.12.", "d.M.", true, -1, 12, 31, -1, -1, -1},
    {"29.2.", "d.M.", true, -1, 2, 29, -1, -1, -1},
    {"a.1.2000", "d.M.r", false, -1, -1, -1, -1, -1, -1},
    {"99999999999999999999999999999999.1.2000", "d.M.r", false, -1, -1, -1, -1, -1, -1},
    {"", "d", false, -1, -1, -1, -1, -1, -1},
  };
  for (const Case& c : cases) {
    TEdcLongStr s(c.text);
    TEdcTime t = s.ParseTime(c.format);
    SCOPED_TRACE(c.text);
    EXPECT_EQ(t.id, c.valid ? EDC_VVAL : EDC_VUDF);
    EXPECT_EQ(t.year, c.year);
    EXPECT_EQ(t.month, c.month);
    EXPECT_EQ(t.day, c.day);
    EXPECT_EQ(t.hour, c.hour);
    EXPECT_EQ(t.minute, c.minute);
    EXPECT_EQ(t.second, c.second);
    EXPECT_STREQ(s.val, c.text);
  }
  TEdcShortStr undefined("1.1.2000, 0:0:0");
  undefined.id = EDC_VUDF;
  // An undefined text yields an undefined time without being read.
  EXPECT_EQ(undefined.ParseTime(nullptr).id, EDC_VUDF);
}

TEST(EdcValueParse, FormattedTimesReadBack) {
  TEdcTime t(2024, 2, 29, 7, 5, 0);
  TEdcShortStr s;
  s.FormatTime(t, nullptr, EDC_VVAL);
  TEdcTime back = s.ParseTime(nullptr);
  EXPECT_EQ(back.id, EDC_VVAL);
  // TEST with equal times returns true, so all six fields survived the round trip.
  EXPECT_TRUE(back.MergeValue(EDC_MERGE_TEST, t));
}

// ---------------------------------------------------------------- misuse

class EdcValueDeathTest : public ::testing::Test {
 protected:
  // The test driver is stopped before each death test.
  void SetUp() override { TestDriver::Stop(); }
};

TEST_F(EdcValueDeathTest, WritingThroughAReadOnlyViewOrNoBuffer) {
  char text[] = "12";
  // A view with max 0 is read-only: reading works, and every write asserts max > 0.
  TEdcAStr view(text, 0, EDC_VVAL);
  EXPECT_EQ(view.ParseInt().val, 12);  // reading a view is fine
  EXPECT_DEATH(view.Set(EDC_VVAL, "x"), "Assertion failed: max > 0");
  EXPECT_DEATH(view.Printf(EDC_VVAL, "%d", 1), "Assertion failed: max > 0");
  EXPECT_DEATH(view.FormatFloat(TEdcFloat(1.0), -1, nullptr, EDC_VVAL),
               "Assertion failed: max > 0");
  // A null buffer asserts val != NULL when writing and when reading.
  TEdcAStr none(nullptr, 10, EDC_VVAL);
  EXPECT_DEATH(none.FormatInt(TEdcInt(1), EDC_VVAL), "Assertion failed: val != NULL");
  EXPECT_DEATH(none.ParseTime(nullptr), "Assertion failed: val != NULL");
  TEdcShortStr undefined;
  EXPECT_DEATH(undefined.IsBlank(), "Assertion failed: id != EDC_VUDF");
}

}  // namespace
