#include "ker/emmodel.h"

#include <sys/stat.h>

#include <array>
#include <cstring>
#include <string>
#include <type_traits>

#include "ker/emreal.h"
#include "lib/charstr.h"
#include "lib/exception.h"
#include "lib/file.h"
#include "lib/medium.h"
#include "lib/replacefile.h"
#include "platform/sysfile.h"

namespace {

const char kModelType[] = "IE/GIM";
const int32_t kModelVersion = 1;
const char kModelFolder[] = "Modely";
const char kModelExt[] = "gim";
constexpr double kLeastNominalPower = 1.0;  // W

CdePATH modelPath;           // result of EmModelPath
EmMODELHEAD staticHead;      // result of EmModelReadHeader and EmModelEnum
SysDir* scan = nullptr;      // the open scan of EmModelEnum

// A name that stays inside the model folder: no separator, not "." or "..".
bool IsPlainName(const char* name) {
  if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
  for (const char* p = name; *p; p++)
    if (*p == '/' || *p == '\\' || *p == ':') return false;
  return true;
}

// The model file of a name to read: "<name>.gim", or else the folder's entry of that
// name whose extension is "gim" in another case, as the folder scan lists it.
const CdePATH& ModelFile(const char* name) {
  struct stat st;
  if (SysStat(EmModelPath(name), &st) == 0) return modelPath;
  CdePATH found;
  SysDir d(EmModelPath(nullptr));
  while (const char* e = d.Next()) {
    CdePATH entry(e);
    if (!entry.HasExt(kModelExt)) continue;
    entry.RemoveExt();
    if (std::strcmp(entry, name) == 0) {
      found = modelPath;
      found.AddName(e);
      break;
    }
  }
  EmModelPath(name);
  if (!found.IsBlank()) modelPath = found;
  return modelPath;
}

}  // namespace

LIST EmModelCache;

// ---- header ----

namespace {

// The header's reals in file order with their ranges, for its reader (over a
// header) and its writer (over a const one).
template <class H>
struct HEADFIELD {
  std::conditional_t<std::is_const_v<H>, const double, double>* value;
  EmRANGE range;
};

template <class H>
std::array<HEADFIELD<H>, 6> HeadFields(H& h) {
  return {{{&h.size.x, EM_LENGTH},
           {&h.size.y, EM_LENGTH},
           {&h.size.z, EM_LENGTH},
           {&h.radiantFraction, EM_FRACTION},
           {&h.nominalPower, EM_POWER},
           {&h.lowPower, EM_POWER}}};
}

}  // namespace

void EmMODELHEAD::Reset() {
  name[0] = '\0';
  text[0] = '\0';
  size = AgPOINT();
  radiantFraction = 0;
  nominalPower = 0;
  lowPower = 0;
}

void EmMODELHEAD::Write(CdeMEDIUM& s) const {
  CDE_ENTER();
  CDE_TRY {
    if (nominalPower > 0 && nominalPower < kLeastNominalPower) CDE_RAISE(XCDE_INVOLVED);
    s.WriteBegin(0); CDE_CHECK;
    s.WriteStr(text, -1); CDE_CHECK;
    for (const HEADFIELD<const EmMODELHEAD>& f : HeadFields(*this)) {
      EmWriteReal(s, *f.value, f.range); CDE_CHECK;
    }
    s.WriteEnd(); CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void EmMODELHEAD::Read(CdeMEDIUM& s) {
  CDE_ENTER();
  CDE_TRY {
    name[0] = '\0';
    s.ReadBegin();
    CDE_CHECK;
    s.ReadStr(text, sizeof text);
    CDE_CHECK;
    for (const HEADFIELD<EmMODELHEAD>& f : HeadFields(*this)) {
      const double v = EmReadReal(s, f.range);
      CDE_CHECK;
      *f.value = v;
    }
    // The grid holds the field at the nominal power and scales with power / nominal
    // power: a positive nominal power below one watt is no emitter's.
    if (nominalPower > 0 && nominalPower < kLeastNominalPower) CDE_RAISE(XCDE_INVOLVED);
    s.ReadEnd(1);
    CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

// ---- model ----

EmMODEL::EmMODEL(const char* name) {
  CDE_ASSERT(name != NULL);
  CdeFILE file;
  CDE_ENTER();
  CDE_TRY {
    if (!IsPlainName(name)) CDE_RAISE_ARG(XFOPEN, EmModelPath(name));
    file.Open(ModelFile(name), "r");
    CDE_CHECK;
    file.ReadHeader(kModelType, kModelVersion);
    CDE_CHECK;
    ReadBody(file);
    CDE_CHECK;
    file.Close();
    CDE_CHECK;
    StrCopy(head.name, name, sizeof head.name);
    used = 0;
  }
  CDE_POINT;
  CDE_NOREPAIR;  // the file closes with its destruction
}

EmMODEL::EmMODEL(const EmMODELHEAD& header, EmGRID** gridOut) : head(header) {
  if (gridOut) *gridOut = &grid;
}

EmMODEL::~EmMODEL() { grid.Free(); }

void EmMODEL::WriteBody(CdeMEDIUM& s) const {
  CDE_ENTER();
  CDE_TRY {
    head.Write(s);
    CDE_CHECK;
    grid.Write(s);
    CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void EmMODEL::ReadBody(CdeMEDIUM& s) {
  CDE_ENTER();
  CDE_TRY {
    head.Read(s);
    CDE_CHECK;
    grid.Read(s);
    CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

// ---- module functions ----

const CdePATH& EmModelPath(const char* name) {
  modelPath = CdeGetProgramDir();
  modelPath.AddName(kModelFolder);
  if (name) {
    modelPath.AddName(name);
    modelPath.AddExt(kModelExt);
  }
  return modelPath;
}

EmMODEL* EmModelGet(const char* name) {
  CDE_ASSERT(name != NULL);
  EmMODEL* result = nullptr;
  EmMODEL* made = nullptr;
  CDE_ENTER(result);
  CDE_TRY {
    if (StrIsBlank(name)) goto done;
    for (LINK* l = EmModelCache.GetFirst(); l; l = l->GetNext()) {
      EmMODEL* m = static_cast<EmMODEL*>(l);
      if (StrMatch(m->head.name, name, 0)) {
        m->used++;
        result = m;
        goto done;
      }
    }
    made = new EmMODEL(name);
    CDE_CHECK;
    made->used = 1;
    made->LinkTo(&EmModelCache);
    result = made;
  done:;
  }
  CDE_POINT;
  CDE_TREAT { delete made; }
  CDE_DONE;
  return result;
}

EmMODEL* EmModelAddRef(EmMODEL* model) {
  if (model) {
    CDE_ASSERT(model->used > 0);
    model->used++;
  }
  return model;
}

void EmModelRelease(EmMODEL* model) {
  if (!model) return;
  CDE_ASSERT(model->used > 0);
  if (--model->used == 0) delete model;  // the destructor leaves the cache
}

EmMODELHEAD* EmModelReadHeader(const char* name) {
  CDE_ASSERT(name != NULL);
  EmMODELHEAD& head = staticHead;
  CdeFILE file;
  EmMODELHEAD* result = &head;
  CDE_ENTER(result);
  CDE_TRY {
    if (!IsPlainName(name)) CDE_RAISE_ARG(XFOPEN, EmModelPath(name));
    file.Open(ModelFile(name), "r");
    CDE_CHECK;
    file.ReadHeader(kModelType, kModelVersion);
    CDE_CHECK;
    head.Read(file);
    CDE_CHECK;
    file.Close();
    CDE_CHECK;
    StrCopy(head.name, name, sizeof head.name);
  }
  CDE_POINT;
  CDE_NOREPAIR;
  return result;
}

EmMODELHEAD* EmModelEnum(int op) {
  EmMODELHEAD* result = nullptr;
  CDE_ENTER(result);
  CDE_TRY {
    if (op == EM_ENUMSTART || op == EM_ENUMSTOP) {
      delete scan;
      scan = nullptr;
      if (op == EM_ENUMSTART) scan = new SysDir(EmModelPath(nullptr));
    } else if (op == EM_ENUMNEXT && scan) {
      while (const char* e = scan->Next()) {
        CdePATH entry(e);
        if (!entry.HasExt(kModelExt)) continue;
        entry.RemoveExt();
        result = EmModelReadHeader(entry);
        if (CDE_TAKE_HERE()) {
          staticHead.Reset();
          StrCopy(staticHead.name, entry, sizeof staticHead.name);
        }
        break;
      }
      if (!result) {
        delete scan;
        scan = nullptr;
      }
    }
  }
  CDE_POINT;
  CDE_NOREPAIR;
  return result;
}

void EmModelWrite(const EmMODEL* model) {
  CDE_ASSERT(model != NULL);
  CdeFILE file;
  CdeREPLACEMENT replacement;  // a refused or failed write leaves no half file behind
  CDE_ENTER();
  CDE_TRY {
    const std::string path = static_cast<const char*>(EmModelPath(model->head.name));
    replacement.Open(file, path.c_str());
    CDE_CHECK;
    file.WriteHeader(kModelType, kModelVersion);
    model->WriteBody(file);
    CDE_CHECK;
    replacement.Commit(file);
    CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;  // the temporary file goes with the replacement
}
