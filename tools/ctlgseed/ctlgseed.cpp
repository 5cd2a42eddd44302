// ctlgseed ELEMENTS AIRHEATERS PROGRAMDIR
// Writes the shipped catalogues, PROGRAMDIR/Katalogy/.StavPrv.arc (building
// elements in their groups) and .TvAgreg.arc (warm-air unit types), from the two
// tables, through the program's own catalogue writer, and reads them back through
// its reader.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ker/emreal.h"
#include "lib/charstr.h"
#include "lib/exception.h"
#include "platform/ansicodec.h"
#include "tools/rescomp/cp1252.h"
#include "usr/framework/edcctlgitem.h"
#include "usr/hall/ardairheatertype.h"
#include "usr/hall/ardctlgfiles.h"
#include "usr/hall/ardholetype.h"

namespace fs = std::filesystem;

namespace {

// One table file: its path, kept for messages, and its data rows in file order. ReadTable gives
// every row exactly the column count it was asked for, so the Fill functions index fields without
// checking.
struct TABLE {
  std::string file;
  std::vector<std::vector<std::string>> rows;  // Windows-1252 fields, header dropped
};

// Prints the message to stderr with the tool's prefix and returns false, so each check can end in
// one "return Fail(...)".
bool Fail(const std::string& text) {
  std::fprintf(stderr, "ctlgseed: %s\n", text.c_str());
  return false;
}

// Tab-separated rows of exactly columns fields after the line of column names;
// lines starting with "#" are comments.
bool ReadTable(const char* file, size_t columns, TABLE& table) {
  table.file = file;
  std::ifstream in(file, std::ios::binary);
  if (!in) return Fail(std::string(file) + ": cannot be read");
  std::string line;
  bool header = true;
  // number counts every physical line, skipped ones included, so messages point at the real file
  // line.
  for (int number = 1; std::getline(in, line); ++number) {
    // Blank and "#" lines are skipped before the header test, so the header is the first other
    // line.
    if (line.empty() || line[0] == '#') continue;
    const std::string where = std::string(file) + ":" + std::to_string(number) + ": ";
    std::string text, error;
    // Each line is turned from UTF-8 into Windows-1252 before splitting, so the fields reach the
    // catalogue in the library's encoding.
    if (!Utf8ToCp1252(line, text, error)) return Fail(where + error);
    std::vector<std::string> fields;
    size_t start = 0;
    // Every tab splits and empty fields are kept: "a\t\tb" gives the three fields "a", "" and "b".
    for (size_t tab; (tab = text.find('\t', start)) != std::string::npos; start = tab + 1)
      fields.push_back(text.substr(start, tab - start));
    fields.push_back(text.substr(start));
    // The header line must have the full field count too.
    if (fields.size() != columns)
      return Fail(where + std::to_string(columns) + " fields expected");
    // The first counted line is dropped as the header whatever its text.
    if (header) {
      header = false;
      continue;
    }
    table.rows.push_back(fields);
  }
  return true;
}

// A catalogue name: not blank, whole in a name buffer.
bool CheckName(const std::string& name, const std::string& where) {
  if (StrIsBlank(name.c_str())) return Fail(where + "blank name");
  if (name.size() >= EDC_CTLG_NAME) return Fail(where + "name longer than 31 characters: " + name);
  return true;
}

// A decimal number inside range.
bool ParseNumber(const std::string& text, EmRANGE range, double& value, const std::string& where) {
  char* end = nullptr;
  // strtod only sets errno on a range error, so it is cleared first to keep an earlier error from
  // failing this call.
  errno = 0;
  value = std::strtod(text.c_str(), &end);
  // An empty text must be caught on its own: strtod then stops at the terminator and *end is '\0'.
  // Leading spaces pass strtod; trailing text such as "1.2x" fails.
  if (text.empty() || *end != '\0' || errno != 0 || !EmInRange(value, range))
    return Fail(where + "not a number in range: " + text);
  return true;
}

// Each row is group name, element name and coefficient; groups are made on first use and keep
// first-seen order.
bool FillElements(const TABLE& table, TArdHoleTypeFile& catalogue) {
  for (size_t i = 0; i < table.rows.size(); ++i) {
    const std::vector<std::string>& row = table.rows[i];
    const std::string where = table.file + ": row " + std::to_string(i + 1) + ": ";
    if (!CheckName(row[0], where) || !CheckName(row[1], where)) return false;
    double u;
    if (!ParseNumber(row[2], EM_COEFFICIENT, u, where)) return false;
    // A group's rows follow each other.
    auto* group = static_cast<TEdcCtlgGroup*>(catalogue.GetLast());
    // Only the last group is tried, so rows A, A, B, A fail on the fourth: B is last, and the scan
    // below finds A already there.
    if (group == nullptr || !EdcCtlgNamesMatch(group->GetName(), row[0].c_str(), true)) {
      for (LINK* l = catalogue.GetFirst(); l != nullptr; l = l->GetNext())
        if (EdcCtlgNamesMatch(static_cast<TEdcCtlgGroup*>(l)->GetName(), row[0].c_str(), false))
          return Fail(where + "group " + row[0] + " given twice");
      // The new group goes at the end, where GetLast finds it for the next row.
      group = new TEdcCtlgGroup;
      StrCopy(group->GetName(), row[0].c_str(), EDC_CTLG_NAME);
      group->LinkTo(&catalogue);
    }
    auto* item = new TArdHoleTypeItem;
    item->data.elementName.Set(EDC_VVAL, row[1].c_str());
    item->data.coefficient.Set(u);
    // The duplicate test compares the name built from the item's data, not row[1] itself.
    item->BuildItemName();
    if (group->FindGroupItem(item->GetName(), false, nullptr) != nullptr) {
      // The item is not linked yet, so it is deleted here before failing.
      delete item;
      return Fail(where + "element " + row[1] + " given twice in its group");
    }
    item->LinkTo(group);
  }
  return true;
}

// Each row is the type name and six numbers; ranges[k] must stay in the same order as the v[k]
// assignments below.
bool FillAirHeaters(const TABLE& table, TArdAirHeaterTypeFile& catalogue) {
  for (size_t i = 0; i < table.rows.size(); ++i) {
    const std::vector<std::string>& row = table.rows[i];
    const std::string where = table.file + ": row " + std::to_string(i + 1) + ": ";
    if (!CheckName(row[0], where)) return false;
    double v[6];
    const EmRANGE ranges[6] = {EM_POWER, EM_POWER, EM_COEFFICIENT, EM_LENGTH, EM_LENGTH, EM_LENGTH};
    for (int k = 0; k < 6; ++k)
      if (!ParseNumber(row[k + 1], ranges[k], v[k], where)) return false;
    auto* item = new TArdAirHeaterTypeItem;
    TArdAirHeaterTypeParams& d = item->data;
    d.typeName.Set(EDC_VVAL, row[0].c_str());
    d.power.Set(v[0]);
    d.airFlow.Set(v[1]);
    d.tempRise.Set(v[2]);
    d.length.Set(v[3]);
    d.width.Set(v[4]);
    d.height.Set(v[5]);
    item->BuildItemName();
    // Items go straight into the catalogue without groups, which is why it is saved with divided
    // false.
    for (LINK* l = catalogue.GetFirst(); l != nullptr; l = l->GetNext())
      if (EdcCtlgNamesMatch(static_cast<TEdcCtlgItem*>(l)->GetName(), item->GetName(), false)) {
        delete item;
        return Fail(where + "type " + row[0] + " given twice");
      }
    item->LinkTo(&catalogue);
  }
  return true;
}

// Members of a catalogue: its items, or its groups' items.
int CountItems(LIST& catalogue, bool divided) {
  // When divided, every member is treated as a group LIST: groups of 3 and 4 items give 7.
  if (!divided) return catalogue.Count();
  int n = 0;
  for (LINK* l = catalogue.GetFirst(); l != nullptr; l = l->GetNext())
    n += static_cast<LIST*>(l)->Count();
  return n;
}

// Saves a filled catalogue over no older file and reads it back with a fresh one.
template <class FILE>
bool SaveAndCheck(FILE& filled, const fs::path& file, bool divided) {
  std::error_code ec;
  fs::path backup = file;
  // The backup name swaps only the last extension: ".StavPrv.arc" becomes ".StavPrv.bak". Removal
  // errors go to ec and are ignored, as the files may not exist.
  backup.replace_extension("bak");
  fs::remove(file, ec);
  fs::remove(backup, ec);
  // Save and Load take no path: the file comes from SetCatalogDir and the catalogue's own name, so
  // the path given here only serves the removals and the messages.
  filled.Save();
  FILE check;
  check.Load();
  // An error from either Save or Load stays pending and is reported once here; CdeTake then clears
  // it.
  if (CdeFailed()) {
    const char* arg = CdeXArg(CdeXs.pending);
    Fail(file.string() + ": " + CdeXs.pending + " " + (arg ? arg : ""));
    CdeTake();
    return false;
  }
  // Both counts must match: for the element catalogue Count() is the number of groups, and
  // CountItems is the number of elements.
  if (!check.IsLoaded() || CountItems(check, divided) != CountItems(filled, divided) ||
      check.Count() != filled.Count())
    return Fail(file.string() + ": not written whole");
  std::printf("%s: %d %s\n", file.string().c_str(), CountItems(check, divided),
              divided ? "building elements" : "warm-air unit types");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: ctlgseed ELEMENTS AIRHEATERS PROGRAMDIR\n");
    return 2;
  }
  TABLE elements, airHeaters;
  // The element table has 3 columns and the air-heater table 7, matching the fields that the Fill
  // functions read.
  if (!ReadTable(argv[1], 3, elements) || !ReadTable(argv[2], 7, airHeaters)) return 1;
  const fs::path dir = fs::path(argv[3]) / "Katalogy";
  std::error_code ec;
  // A failure to create the directory is not checked here.
  fs::create_directories(dir, ec);
  std::string ansiDir;  // the library's names are Windows-1252
  if (!Utf8ToAnsi(dir.c_str(), ansiDir)) {
    Fail(dir.string() + ": a name Windows-1252 cannot hold");
    return 1;
  }
  // This sets the directory and extension that every later Save and Load uses.
  SetCatalogDir(ansiDir.c_str(), "arc");

  TArdHoleTypeFile holes;
  holes.StartNew();
  TArdAirHeaterTypeFile units;
  units.StartNew();
  // Both tables are filled before any file is written, so a bad row in either table leaves both
  // catalogues on disk untouched.
  if (!FillElements(elements, holes) || !FillAirHeaters(airHeaters, units)) return 1;
  if (!SaveAndCheck(holes, dir / (std::string(ARD_HOLETYPE_FILE) + ".arc"), true)) return 1;
  if (!SaveAndCheck(units, dir / (std::string(ARD_AIRHEATERTYPE_FILE) + ".arc"), false)) return 1;
  return 0;
}
