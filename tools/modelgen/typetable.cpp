/*
 * Reads the tab-separated table of emitter types into EmitterType values and checks each one.
 * ReadTypeTable skips blank and "#" lines, requires the exact column line first, splits each later
 * line into ten fields, parses seven of them as numbers and runs CheckType. It also rejects names
 * that repeat without regard to case. The first problem stops reading, leaves the rows read so far
 * appended to types, and returns a message with the file and line.
 */
#include "tools/modelgen/typetable.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

namespace {

// The header must equal this text exactly once a trailing '\r' is removed: same names, order and
// single tabs.
const char kColumns[] = "name\tkind\tlength\twidth\theight\tnominal\tlow\tradiant\ttemp\ttext";
const size_t kNameMax = 13;
const size_t kTextMax = 255;
const double kLengthMax = 30.0;

// Empty fields are kept, and a line without a tab gives one field.
std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    const size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

bool ParseNumber(const std::string& s, double& v) {
  const char* end = s.data() + s.size();
  // from_chars rejects leading spaces, a "+" sign and trailing text; isfinite then rejects the
  // "inf" and "nan" that from_chars accepts.
  const auto r = std::from_chars(s.data(), end, v);
  return r.ec == std::errc() && r.ptr == end && std::isfinite(v);
}

// At most six significant digits: the value survives being printed with six.
bool SixDigits(double v) {
  char buf[32];
  // 1234567 prints as "1.23457e+06" and reads back different, so it fails; 0.1 reads back equal
  // and passes.
  std::snprintf(buf, sizeof buf, "%.6g", v);
  double back = 0;
  return ParseNumber(buf, back) && back == v;
}

}  // namespace

std::string CheckType(const EmitterType& t) {
  if (t.name.empty() || t.name.size() > kNameMax) return "name of 1 to 13 characters expected";
  for (char c : t.name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return "name of letters, digits and \"-\" expected";
  if (t.kind != "bright" && t.kind != "dark") return "kind \"bright\" or \"dark\" expected";
  if (!(t.length > 0 && t.length <= kLengthMax && t.width > 0 && t.width <= kLengthMax))
    return "length and width above 0 and at most 30 m expected";
  if (!(t.height >= 0 && t.height <= kLengthMax)) return "height of 0 to 30 m expected";
  if (!(t.nominalPower > 0)) return "nominal power above 0 expected";
  if (!(t.lowPower > 0 && t.lowPower <= t.nominalPower)) return "low power above 0 and at most the nominal power expected";
  if (!SixDigits(t.nominalPower) || !SixDigits(t.lowPower)) return "powers of at most 6 significant digits expected";
  if (!(t.radiantFraction > 0 && t.radiantFraction < 1)) return "radiant fraction between 0 and 1 expected";
  // This must come before the emissivity test: at or below the ambient, Emissivity gives HUGE_VAL
  // and the test would report the wrong cause.
  if (!(t.surfaceTemp > kAmbientTemp)) return "surface temperature above the ambient expected";
  if (!(Emissivity(t) <= 1))
    return "the surface cannot give off the radiant power at its temperature (emissivity above 1)";
  if (t.text.size() > kTextMax) return "text of at most 255 characters expected";
  // Bytes above 0x7F fail here whether char is signed or not.
  for (char c : t.text)
    if (c < 0x20 || c > 0x7E) return "text of printable ASCII characters expected";
  return "";
}

bool ReadTypeTable(const std::string& file, std::vector<EmitterType>& types, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = file + ": cannot be read";
    return false;
  }
  std::set<std::string> seen;  // names in lower case
  bool header = false;
  std::string line;
  for (int n = 1; std::getline(in, line); n++) {
    // The '\r' is removed before any test, so files with CRLF endings read the same.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string where = file + ":" + std::to_string(n) + ": ";
    // The line number is counted before the skip, so it stays the real file line.
    if (line.empty() || line[0] == '#') continue;
    if (!header) {
      if (line != kColumns) {
        error = where + "the column names expected: " + kColumns;
        return false;
      }
      header = true;
      continue;
    }
    const std::vector<std::string> f = Split(line);
    if (f.size() != 10) {
      error = where + "10 fields separated by tabs expected";
      return false;
    }
    EmitterType t;
    t.name = f[0];
    t.kind = f[1];
    double* const numbers[] = {&t.length, &t.width, &t.height, &t.nominalPower,
                               &t.lowPower, &t.radiantFraction, &t.surfaceTemp};
    for (int i = 0; i < 7; i++) {
      if (!ParseNumber(f[2 + i], *numbers[i])) {
        error = where + "\"" + f[2 + i] + "\" is no number";
        return false;
      }
    }
    t.text = f[9];
    const std::string problem = CheckType(t);
    if (!problem.empty()) {
      error = where + t.name + ": " + problem;
      return false;
    }
    std::string lower;
    for (char c : t.name) lower += char(std::tolower(static_cast<unsigned char>(c)));
    // Names are compared in lower case, so "Abc" after "ABC" is rejected.
    if (!seen.insert(lower).second) {
      error = where + t.name + ": the name is taken (names differ without case)";
      return false;
    }
    types.push_back(t);
  }
  // A file of only comments fails, while a header with no rows succeeds and adds nothing.
  if (!header) {
    error = file + ": no column names";
    return false;
  }
  return true;
}
