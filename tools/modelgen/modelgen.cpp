// modelgen TYPES PROGRAMDIR [NAME...]
// Computes the model file of every emitter type of the type table (or of the named
// ones) and writes it as PROGRAMDIR/Modely/<name>.gim.
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ker/emmodel.h"
#include "ker/emproduce.h"
#include "lib/charstr.h"
#include "lib/exception.h"
#include "lib/path.h"
#include "platform/ansicodec.h"
#include "tools/modelgen/radiator.h"
#include "tools/modelgen/typetable.h"

namespace {

double Irradiance(const AgPOINT& p, void* context) {
  return SurfaceIrradiance(*static_cast<const EmitterType*>(context), p);
}

// The model of one type, written to its file; false with a message on failure.
bool Generate(const EmitterType& t) {
  EmMODELHEAD head;
  StrCopy(head.name, t.name.c_str(), sizeof head.name);
  StrCopy(head.text, t.text.c_str(), sizeof head.text);
  head.size = AgPOINT(t.length, t.width, t.height);
  head.radiantFraction = t.radiantFraction;
  head.nominalPower = t.nominalPower;
  head.lowPower = t.lowPower;
  EmMODEL model(head, nullptr);
  // A non-const copy, because the callback's context is a plain void pointer.
  EmitterType context = t;
  EmModelCompute(&model, Irradiance, &context, StopIrradiance(t));
  EmModelWrite(&model);
  // Errors from the computation or the write stay pending and are checked once after both; CdeTake
  // clears them.
  if (CdeXs.pending != XNULL) {
    const char* arg = CdeXArg(CdeXs.pending);
    std::fprintf(stderr, "modelgen: %s: %s %s\n", t.name.c_str(), CdeXs.pending, arg ? arg : "");
    CdeTake();
    return false;
  }
  // The extents of layer 0 feed only the summary line printed below.
  int32_t rx, ry;
  model.grid.GetLayer(0, &rx, &ry);
  std::printf("%-13s %5.0f W radiant, grid %dx%dx%d m above %.2f W/m2, emissivity %.2f\n", t.name.c_str(),
              RadiantPower(t), 2 * rx, ry, model.grid.LastLayer(), StopIrradiance(t), Emissivity(t));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: modelgen TYPES PROGRAMDIR [NAME...]\n");
    return 2;
  }
  std::vector<EmitterType> types;
  std::string error;
  if (!ReadTypeTable(argv[1], types, error)) {
    std::fprintf(stderr, "modelgen: %s\n", error.c_str());
    return 1;
  }
  const std::filesystem::path dir = argv[2];
  std::error_code ec;
  std::filesystem::create_directories(dir / "Modely", ec);
  if (ec) {
    std::fprintf(stderr, "modelgen: %s: %s\n", (dir / "Modely").c_str(), ec.message().c_str());
    return 1;
  }
  std::string programPath;  // the library's names are Windows-1252
  // The program path is set inside PROGRAMDIR, and it must be Windows-1252 like the library's
  // other names.
  if (!Utf8ToAnsi((dir / "modelgen").c_str(), programPath)) {
    std::fprintf(stderr, "modelgen: %s: a name Windows-1252 cannot hold\n", dir.c_str());
    return 1;
  }
  CdeSetProgramPath(programPath.c_str());
  // Duplicate names on the command line collapse in the set, and matching against type names is
  // case-sensitive.
  std::set<std::string> wanted(argv + 3, argv + argc);
  int done = 0;
  for (const EmitterType& t : types) {
    if (!wanted.empty() && !wanted.count(t.name)) continue;
    // The first failure stops the run, and models already written stay on disk.
    if (!Generate(t)) return 1;
    done++;
  }
  // Without names, done always equals the table size. With names A and Z and only A in the table,
  // done is 1 against 2, so the run fails after A's model has been written.
  if (done < int(wanted.empty() ? types.size() : wanted.size())) {
    std::fprintf(stderr, "modelgen: a named type is not in the table\n");
    return 1;
  }
  return 0;
}
