// The closing pages of the report: evaluation, working conditions with their note
// and appendix, and the conclusion.
#include <climits>
#include <cmath>

#include "ker/emroom.h"
#include "lib/charstr.h"
#include "usr/framework/edcblock.h"
#include "usr/framework/edcdevice.h"
#include "usr/framework/edcmath.h"
#include "usr/framework/edcres.h"
#include "usr/hall/ardevaluation.h"
#include "usr/hall/ardreportpages.h"
#include "usr/hall/ardtables.h"
#include "usr/hall/ardtextbreak.h"

namespace {

double R(double v, int k) { return RoundToPow10(v, k); }

// Titles keep with the next item by default and have 32 above them, in the field that Body uses
// for its top margin.
TArdPageItem Title(std::string text, int layout = EDC_BaKEEPNEXT) {
  return TArdPageItem{std::move(text), ARD_STYLE_TITLE, layout, 0, 32, 0};
}

// Body paragraphs default to a top margin of 12 and no extra layout flags.
TArdPageItem Body(std::string text, double width = 0, double marginTop = 12) {
  return TArdPageItem{std::move(text), ARD_STYLE_BODY, 0, width, marginTop, 0};
}

// |spread| in whole percent, cut toward zero; kept within int even for absurd values.
int SpreadPercent(double spread) {
  // Example: a spread of -0.1234 gives 12.34, which is cut to 12.
  const double p = std::trunc(std::fabs(spread * 100));
  // The negated test also catches NaN, which becomes 0. Infinity and anything at or above INT_MAX
  // become INT_MAX.
  if (!(p < double(INT_MAX))) return std::isnan(p) ? 0 : INT_MAX;
  return int(p);
}

}  // namespace

TArdPage ArdEvaluationPage(const TRoomEvaluation& ev) {
  TArdPage page;
  page.push_back(Title(LoadResString(1676)));
  page.push_back(Body(ArdFormatRes(1700, R(ev.heatLoss, 0), R(ev.floorArea, -12), R(ev.volume, -12)), 0.5));
  page.push_back(Body(ArdFormatRes(1701, R(ev.emitterPower, -12), R(ev.airHeaterPower, -12),
                                   R(ev.emitterPower + ev.airHeaterPower, -12)),
                      0.5));
  char currency[32], warning[256], text[2048];
  StrCopy(currency, CurrencySymbol(), sizeof currency);
  // The fuel sentence and the temperature sentence share one paragraph. text is a fixed buffer,
  // and both calls are bounded by its size.
  StrCopy(text,
          ArdFormatRes(1702, R(ev.fuelPerHour, -2), ev.fuelUnit, R(ev.annualFuel, 0), ev.fuelUnit,
                       R(ev.annualCost * 0.001, 0), currency)
              .c_str(),
          sizeof text);
  // The warning is filled only when the design air temperature exceeds the achievable one;
  // otherwise resource 1704 receives an empty string.
  StrCopy(warning, ev.designAirTemp > ev.achievableAirTemp ? LoadResString(1705) : "", sizeof warning);
  StrAppend(text, ArdFormatRes(1704, R(ev.achievableAirTemp, -1), R(ev.designAirTemp, -1), warning).c_str(),
            sizeof text);
  page.push_back(Body(text, 0.5));
  page.push_back(Body(ArdFormatRes(1703, R(ev.height, -12), R(ev.minIrradiance, -1), R(ev.maxIrradiance, -1),
                                   R(ev.meanIrradiance, -1), SpreadPercent(ev.irradianceSpread)),
                      0.5));
  return page;
}

TArdPage ArdHygienePage(const EmROOM& room) {
  const EmINFO& in = room.Info();
  // A work class of 0 means no hygiene page: an empty page comes back.
  if (in.workClass == 0) return {};
  char workClass[64], posture[64], energy[64];
  WorkClassName(workClass, in.workClass, sizeof workClass);
  PostureName(posture, in.posture, sizeof posture);
  WorkClassEnergyRange(energy, in.workClass, sizeof energy);
  TArdPage page;
  page.push_back(Title(LoadResString(1720)));
  page.push_back(Body(ArdFormatRes(1721, workClass, posture), 0.4));
  page.push_back(Body(ArdFormatRes(1722, energy), 0.6));
  return page;
}

TArdPage ArdHygieneNotePage(const EmROOM& room) {
  // The note appears only when warm-air units contribute some power.
  if (room.AirHeaters().TotalPower() == 0.0) return {};
  return {TArdPageItem{LoadResString(1723), ARD_STYLE_NOTE, 0, 0, 12, 0}};
}

TArdPage ArdWorkClassAppendix() {
  TArdPage page;
  page.push_back(Title(LoadResString(1740), EDC_BaNEWPAGE | EDC_BaKEEPNEXT));
  page.push_back(Body(LoadResString(1741)));
  // Ids 1742, 1744 … 1750 give five pairs. Each heading is taken from id and its body from id+1,
  // and the body has no top margin so it sits under its heading.
  for (int id = 1742; id <= 1750; id += 2) {
    page.push_back(TArdPageItem{LoadResString(id), ARD_STYLE_HEADING, EDC_BaKEEPNEXT, 0, 12, 6});
    page.push_back(Body(LoadResString(id + 1), 0, 0));
  }
  return page;
}

TArdPage ArdConclusionPage(const EmCONCL& conclusion) {
  TArdPage page;
  page.push_back(Title(conclusion.head));
  const char* text = conclusion.text;
  // first marks where the paragraphs start, so only the first paragraph gets 12 above it.
  const size_t first = page.size();
  while (*text != '\0') {
    const char* before = text;
    page.push_back(Body(SplitLeadText(&text), 0, page.size() == first ? 12 : 0));
    // If SplitLeadText does not advance the pointer, the loop stops instead of repeating the same
    // paragraph.
    if (text == before) break;  // never without progress
  }
  // The last paragraph is kept with the date and author line that follows. With no text, nothing
  // is marked here.
  if (page.size() > first) page.back().layout |= EDC_BaKEEPNEXT;
  char date[32];
  StrCopy(date, FormatDate(conclusion.date), sizeof date);
  page.push_back(Body(ArdFormatRes(1760, date, conclusion.author)));
  return page;
}
