// Numbers and times written into text values.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "lib/exception.h"
#include "usr/framework/edcmath.h"
#include "usr/framework/edcvalue.h"

namespace {

// Decimal prefix letters; index 6 stands for 10^0.
constexpr char kPrefixes[] = "afpnum kMGTPE";
constexpr int kNoPrefix = 6;

// The number as "%.<decimals>lf", or "%lg" for negative decimals, in the "C"
// locale; false when it is longer than limit characters.
bool NumberText(double x, int decimals, int limit, std::string& text) {
  text.assign(size_t(limit) + 1, '\0');
  char* first = text.data();
  char* last = first + text.size();
  std::to_chars_result r =
      decimals >= 0 ? std::to_chars(first, last, x, std::chars_format::fixed, decimals)
                    : std::to_chars(first, last, x, std::chars_format::general, 6);
  if (r.ec != std::errc() || r.ptr - first > limit) {
    text.clear();
    return false;
  }
  text.resize(size_t(r.ptr - first));
  return true;
}

// " <prefix><unit>" with its leading run of blanks and points dropped except for
// the run's last character when anything follows it.
std::string UnitSuffix(int k, const char* unit) {
  std::string suffix = " ";
  suffix += kPrefixes[k];
  suffix += *unit != '\0' ? unit : ".";
  size_t run = suffix.find_first_not_of(" .");
  if (run == std::string::npos) return std::string();
  return suffix.substr(run - 1);
}

// x * 10^n with one rounding step: n is a multiple of 3 within -18..18, and
// powers of ten up to 10^18 are exact.
double ScalePow10(double x, int n) {
  return n >= 0 ? x * std::pow(10.0, n) : x / std::pow(10.0, -n);
}

}  // namespace

void TEdcAStr::FormatInt(TEdcInt v, int id) {
  CDE_ASSERT(max > 0);
  CDE_ASSERT(val != NULL);
  if (v.id == EDC_VUDF) {
    this->id = EDC_VUDF;
    return;
  }
  char text[16];
  std::snprintf(text, sizeof text, "%ld", long(v.val));
  Set(id, text);
}

void TEdcAStr::FormatFloat(TEdcFloat v, int decimals, const char* unit, int id) {
  CDE_ASSERT(max > 0);
  CDE_ASSERT(val != NULL);
  if (v.id == EDC_VUDF) {
    this->id = EDC_VUDF;
    return;
  }
  double x = v.val;
  std::string suffix;
  if (unit != nullptr && std::isfinite(v.val)) {
    int e = 0;
    double m = SplitPow10(v.val, e);
    int k = kNoPrefix;
    if (m != 0.0) k = (e + 17) / 3;  // truncates toward zero, as the prefix table needs
    if (0 <= k && k <= 12) {
      suffix = UnitSuffix(k, unit);
      x = ScalePow10(v.val, 18 - 3 * k);
    }
  }
  // A number longer than the buffer is left out, and the value is undefined.
  std::string text;
  if (!NumberText(x, decimals, max - 1, text)) {
    Set(id, "");
    this->id = EDC_VUDF;
    return;
  }
  text += suffix;
  Set(id, text.c_str());
}

void TEdcAStr::FormatTime(TEdcTime v, const char* format, int id) {
  CDE_ASSERT(max > 0);
  CDE_ASSERT(val != NULL);
  if (v.id == EDC_VUDF) {
    this->id = EDC_VUDF;
    return;
  }
  if (format == nullptr) format = "d.M.r, h:m:s";
  std::string text;
  auto field = [&text](int16_t f, const char* pattern) {
    if (f < 0) {
      text += '?';
      return;
    }
    char number[8];
    std::snprintf(number, sizeof number, pattern, f);
    text += number;
  };
  for (const char* f = format; *f != '\0'; ++f) {
    switch (*f) {
      case 'r':
      case 'y': field(v.year, "%hd"); break;
      case 'M': field(v.month, "%hd"); break;
      case 'd': field(v.day, "%hd"); break;
      case 'h': field(v.hour, "%hd"); break;
      case 'm': field(v.minute, "%02hd"); break;
      case 's': field(v.second, "%02hd"); break;
      default: text += *f; break;
    }
  }
  Set(id, text.c_str());
}
