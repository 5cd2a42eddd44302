// Emitter models: the irradiation model of an emitter type (header and value grid),
// read from its model file "<program dir>/Modely/<name>.gim" (type "IE/GIM",
// version 1) and shared by name between the emitters through a cache with use
// counts; the listing of the model folder and the model file writer.
#pragma once
#include <cstdint>

#include "ker/emgrid.h"
#include "lib/linkage.h"
#include "lib/path.h"
#include "lib/point.h"

class CdeMEDIUM;

// The header of a model.
struct EmMODELHEAD {
  char name[32];            // the file name without folder and extension; not stored
  char text[256];           // description of the emitter type
  AgPOINT size;             // x length, y width [m]; z stored, used by nothing
  double radiantFraction;   // share of the power given off as radiation
  double nominalPower;      // [W]; the grid holds the irradiance at this power
  double lowPower;          // second power stage [W]

  EmMODELHEAD() { Reset(); }
  void Reset();

  // The header record (guarded). Read empties name first and refuses numbers that
  // are not finite or out of range (XCDE_INVOLVED): sizes beyond 1e7 m, a radiant
  // fraction outside 0..1, powers outside 0..1e10 W, a nominal power in (0, 1) W;
  // Write refuses the same before writing them.
  void Write(CdeMEDIUM& s) const;
  void Read(CdeMEDIUM& s);
};

class EmMODEL : public LINK {
 public:
  EmMODELHEAD head;
  EmGRID grid;      // irradiance [W/m2] at the nominal power, in model space
  int32_t used = 0; // holders: emitters and callers of EmModelGet

  // Loads the model file of that name (guarded). On failure the exception is
  // pending and the object holds what was read; its creator deletes it.
  explicit EmMODEL(const char* name);
  // A copy of the header and an empty grid, which gridOut (optional) receives.
  EmMODEL(const EmMODELHEAD& header, EmGRID** gridOut);
  EmMODEL(const EmMODEL&) = delete;
  EmMODEL& operator=(const EmMODEL&) = delete;
  // Frees the grid and leaves the cache.
  ~EmMODEL() override;

  const EmMODELHEAD& Head() const { return head; }
  // The irradiance at a model-space point at the nominal power; 0 without a grid.
  double Value(const AgPOINT& p) const { return grid.IsEmpty() ? 0.0 : grid.Interpolate(p); }

  // The header record, then the grid record (guarded).
  void WriteBody(CdeMEDIUM& s) const;
  void ReadBody(CdeMEDIUM& s);
};

// The loaded models, in loading order; exactly the models in use.
extern LIST EmModelCache;

// The model folder (no name) or the model file of that name. The result stays
// valid until the next call.
const CdePATH& EmModelPath(const char* name);

// The counted model of that exact (case-sensitive) name: from the cache, or loaded
// from its file and cached with one use. The file is "<name>.gim", or the model
// folder's "<name>" with the extension "gim" in another case. NULL without an exception for a blank
// name; NULL with the exception pending when the file does not load (XFOPEN for a
// missing file or a name that is no plain file name, XFREAD, XCDE_INVOLVED, XALLOC).
EmMODEL* EmModelGet(const char* name);
// One use more; NULL stays NULL.
EmMODEL* EmModelAddRef(EmMODEL* model);
// One use less; the last release deletes the model. NULL is ignored.
void EmModelRelease(EmMODEL* model);

// Only the header of a model file, into one static header that the next call of
// this function or of EmModelEnum overwrites. Exceptions as EmModelGet.
EmMODELHEAD* EmModelReadHeader(const char* name);

enum { EM_ENUMSTART = 0, EM_ENUMNEXT = 1, EM_ENUMSTOP = 2 };
// The model folder's listing: EM_ENUMSTART opens a scan, EM_ENUMNEXT returns the
// header of the next file with the extension "gim" (any case) or NULL at the end,
// EM_ENUMSTOP closes the scan. A file whose header does not read is listed with its
// name only. Never passes an exception on.
EmMODELHEAD* EmModelEnum(int op);

// Writes the model file named by the model's header (guarded; XFCREATE, XFWRITE).
void EmModelWrite(const EmMODEL* model);
