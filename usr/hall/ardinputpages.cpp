// The input-data page and the three lists of the report.
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "ker/emmodel.h"
#include "ker/emroom.h"
#include "lib/charstr.h"
#include "usr/framework/edcblock.h"
#include "usr/framework/edcdevice.h"
#include "usr/framework/edcmath.h"
#include "usr/framework/edcres.h"
#include "usr/hall/ardpadtext.h"
#include "usr/hall/ardreportpages.h"
#include "usr/hall/ardtables.h"

// Loads resource id as a format into 1024 bytes and fills it with the arguments; vsnprintf cuts
// the text at 2047 characters.
std::string ArdFormatRes(int id, ...) {
  char format[1024];
  StrCopy(format, LoadResString(id), sizeof format);
  char text[2048];
  va_list args;
  va_start(args, id);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

namespace {

// Rounds to a multiple of 1e-12, so that binary noise in a stored number does not show in the
// printed text.
double R12(double v) { return RoundToPow10(v, -12); }

// A block half the page wide, with a top margin of 12.
TArdPageItem Half(std::string text) {
  TArdPageItem item;
  item.text = std::move(text);
  item.width = 0.5;
  item.marginTop = 12;
  return item;
}

// Title, column header, then the rows in blocks of five: "_" and "^" print as
// blanks and every blank as a fixed one, so names never change the columns.
template <class ROW>
TArdPage ListPage(int titleId, int headerId, int count, ROW row) {
  TArdPage page;
  // An empty list yields an empty page, with neither title nor header.
  if (count == 0) return page;
  page.push_back(TArdPageItem{LoadResString(titleId), ARD_STYLE_HEADING, EDC_BaKEEPNEXT, 0, 18, 6});
  page.push_back(TArdPageItem{LoadResString(headerId), ARD_STYLE_HEADER, EDC_BaKEEPNEXT, 0, 0, 0});
  // For example, 12 rows give three blocks of 5, 5 and 2 rows.
  for (int first = 0; first < count; first += 5) {
    char chunk[512] = "";
    for (int n = first; n < count && n < first + 5; ++n) StrAppend(chunk, row(n).c_str(), sizeof chunk);
    // Underscores and carets become blanks first, and then every blank becomes '~', so a '_' also
    // ends up as '~'.
    for (char* p = chunk; *p != '\0'; ++p) {
      if (*p == '_' || *p == '^') *p = ' ';
      if (*p == ' ') *p = '~';
    }
    const size_t len = std::strlen(chunk);
    // Drops the last character, normally the newline that ends the block's last row, so no block
    // ends with an empty line.
    if (len > 0) chunk[len - 1] = '\0';
    page.push_back(TArdPageItem{chunk, ARD_STYLE_BODY, 0, 0, 0, 0});
  }
  return page;
}

// Walks n links from the first and yields null past the end. The list pages ask only for n below
// the set's Count.
template <class T>
const T* Nth(const LIST& set, int n) {
  const LINK* l = set.GetFirst();
  while (n-- > 0 && l != nullptr) l = l->GetNext();
  return static_cast<const T*>(l);
}

}  // namespace

// Five half-width blocks: floor, ceiling and walls (resources 1680, 1682, 1681), air exchange, and
// the heating period. A sixth block joins the fuel and price, the heat gain and the hall's
// dimensions.
TArdPage ArdInputPage(const EmROOM& room) {
  const EmINFO& in = room.Info();
  TArdPage page;
  page.push_back(Half(ArdFormatRes(1680, R12(in.floor.U), R12(in.floor.tAdjacent))));
  page.push_back(Half(ArdFormatRes(1682, R12(in.ceiling.U), R12(in.ceiling.tAdjacent))));
  page.push_back(Half(ArdFormatRes(1681, R12(in.walls.U), R12(in.walls.tAdjacent))));
  page.push_back(Half(ArdFormatRes(1683, R12(in.airChanges), R12(in.tExchange))));
  page.push_back(Half(ArdFormatRes(1684, int(in.heatingDays), R12(in.tMeanOut), R12(in.tDesignOut),
                                   int(in.daysPerWeek), R12(in.hoursPerDay), R12(in.tOperating),
                                   R12(in.tResultTarget), R12(in.tReduced))));
  char fuel[32], unit[32], currency[32];
  FuelName(fuel, in.fuel, sizeof fuel);
  FuelUnit(unit, in.fuel, true, sizeof unit);
  StrCopy(currency, CurrencySymbol(), sizeof currency);
  char text[2048];
  StrCopy(text, ArdFormatRes(1685, fuel, R12(in.control), R12(in.price), currency, unit).c_str(), sizeof text);
  // The heat gain is scaled by 0.001, so 2500 prints as 2.5.
  StrAppend(text, ArdFormatRes(1686, R12(in.heatGain * 0.001)).c_str(), sizeof text);
  // Each extent is the absolute difference of the corners, so corners in either order give a
  // positive length; x corners of 10 and 0 give 10.
  const EmBOX box = room.GetBox();
  StrAppend(text,
            ArdFormatRes(1687, R12(std::fabs(box.corner2.x - box.corner1.x)),
                         R12(std::fabs(box.corner2.y - box.corner1.y)), R12(std::fabs(box.corner2.z - box.corner1.z)))
                .c_str(),
            sizeof text);
  page.push_back(Half(text));
  return page;
}

TArdPage ArdEmitterListPage(const EmROOM& room) {
  const EmEMITTERSET& set = room.Emitters();
  return ListPage(1690, 1691, set.Count(), [&](int n) {
    const EmEMITTER& e = *Nth<EmEMITTER>(set, n);
    char name[20];
    // An emitter without a model shows resource string 20510 as its name.
    StrCopy(name, e.model != nullptr ? e.model->Head().name : LoadResString(20510), sizeof name);
    PadText(name, 13, "ll...");
    char row[152];
    // Angles are converted from radians to whole degrees. The row's trailing newline is what
    // ListPage strips from a block's last row.
    std::snprintf(row, sizeof row, "%-3d  %-13s %6.0lf  %6.2lf %6.2lf %6.2lf   %3d     %3d\n", n + 1, name,
                  R12(e.power), R12(e.position.x), R12(e.position.y), R12(e.position.z),
                  RoundToInt(RadToDeg(e.planAngle)), RoundToInt(RadToDeg(e.tilt)));
    return std::string(row);
  });
}

TArdPage ArdAirHeaterListPage(const EmROOM& room) {
  const EmAIRHEATERSET& set = room.AirHeaters();
  return ListPage(1692, 1693, set.Count(), [&](int n) {
    const EmAIRHEATER& a = *Nth<EmAIRHEATER>(set, n);
    char row[128];
    // An air heater without a type name prints only its number and resource 20510, with no power
    // or airflow columns.
    if (a.typeName[0] == '\0') {
      std::snprintf(row, sizeof row, "%-3d  %-13s\n", n + 1, LoadResString(20510));
    } else {
      char name[25];
      StrCopy(name, a.typeName, sizeof name);
      PadText(name, 19, "ll...");
      std::snprintf(row, sizeof row, "%-3d  %-19s %6.0lf    %6.0lf       %6.2lf\n", n + 1, name, R12(a.power),
                    R12(a.airFlow), R12(a.tempRise));
    }
    return std::string(row);
  });
}

TArdPage ArdOpeningListPage(const EmSURFACE* surface) {
  // Without a surface there are no openings and the page is empty.
  if (surface == nullptr) return {};
  const EmHOLESET& set = surface->Holes();
  return ListPage(1694, 1695, set.Count(), [&](int n) {
    const EmHOLE& h = *Nth<EmHOLE>(set, n);
    EmTHERMAL t;
    h.SplitAreas(t, 0.0);
    char text[30];
    StrCopy(text, h.description, sizeof text);
    PadText(text, 23, "ll...");
    char row[128];
    // The area is size.x times size.y, so 1.2 by 2.0 prints 2.40.
    std::snprintf(row, sizeof row, "%-3d   %5.3lf  %6.2lf %7.2lf  %6.2lf   %6.2lf    %s\n", n + 1, t.U, t.tAdjacent,
                  h.size.x * h.size.y, h.size.x, h.size.y, text);
    return std::string(row);
  });
}
