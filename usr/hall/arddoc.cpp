/*
 * Runs the hall document's life cycle. NewContent first runs the new-hall dialog and, when called
 * to create, builds an EmROOM from its sizes. LoadContent builds an empty EmROOM and loads the
 * file into it. Both then build the hall blocks and mark the report for recalculation, and on
 * failure they delete the room again. CloseContent and the destructor free the room and the
 * blocks. SetStartDocument stores a command-line name, which IdleAction opens once. PaintEmpty
 * draws the logo while no hall is open.
 */
#include "usr/hall/arddoc.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "ker/emreal.h"
#include "ker/emroom.h"
#include "lib/charstr.h"
#include "lib/exception.h"
#include "lib/message.h"
#include "lib/path.h"
#include "platform/ansicodec.h"
#include "platform/dc.h"
#include "platform/msgbox.h"
#include "platform/sysfile.h"
#include "usr/framework/edcdevice.h"
#include "usr/framework/edcres.h"
#include "usr/hall/ardarticleblock.h"
#include "usr/hall/ardroomblock.h"
#include "usr/hall/ardupdatedialog.h"

namespace {

void SetStyle(TEdcTextStyle& s, const char* face, int size, uint32_t bits) {
  s.SetFace(face);
  s.size = size;
  s.style = bits;
}

// A4 with 1 cm margins on every side.
void HallPageSetup(TEdcDocument& doc) {
  doc.SetPageSize(TEdcDimension(21.0, 29.7, EDC_UNIT_CM));
  doc.SetPageMargins(TEdcMargins(1.0, 1.0, 1.0, 1.0, EDC_UNIT_CM));
}

// A box that a hall cannot have (only a damaged or hand-made file gives one).
bool BoxIsSound(const EmBOX& box) {
  // Each of the three edge lengths must be finite and non-zero. The negated test also refuses NaN,
  // and corners 0 and 0 on any axis give 0 and fail.
  const double d[3] = {box.corner2.x - box.corner1.x, box.corner2.y - box.corner1.y, box.corner2.z - box.corner1.z};
  for (double v : d)
    if (!(std::isfinite(v) && std::fabs(v) > 0)) return false;
  return true;
}

// The command line's document in Windows-1252, or as shown when refused.
std::string startDocument;
// Set when the name cannot be converted or is too long; the refusal is reported at the next idle
// call.
bool startRefused = false;

// A refused name for its message: one too long for it keeps its start and end.
std::string ShownName(const std::string& name) {
  // Example: if room were 20, part would be 8, so a 30-character name keeps its first and last 8
  // characters around "...", 19 in all.
  const std::size_t room = CDE_XARGMAX - 1, part = (room - 3) / 2;
  if (name.size() <= room) return name;
  return name.substr(0, part) + "..." + name.substr(name.size() - part);
}

}  // namespace

void TArdDoc::SetStartDocument(const char* arg) {
  startDocument.clear();
  startRefused = false;
  if (arg == nullptr) return;
  // When conversion fails, the shown form is kept only for the message, and the flag makes
  // IdleAction refuse it.
  if (!Utf8ToAnsi(arg, startDocument)) {
    startDocument = Utf8ToAnsiShown(arg);
    startRefused = true;
  }
  // A name too long for a path is refused too, even after a successful conversion.
  if (CdePATH(startDocument.c_str()).IsTooLong()) startRefused = true;
}

bool TArdDoc::IdleAction(long idleCount) {
  // The base idle work runs first, and its result is returned whatever happens to the start
  // document.
  const bool more = TEdcDocument::IdleAction(idleCount);
  if (startDocument.empty()) return more;
  // Name and flag are cleared before the open is tried, so a failing document is attempted only
  // once.
  const std::string chosen = std::move(startDocument);
  const bool refused = startRefused;
  startDocument.clear();
  startRefused = false;
  CDE_ENTER(more);
  CDE_TRY {
    // Never cut or changed: another file could open, and be overwritten later.
    if (refused) CDE_RAISE_ARG(XFOPEN, ShownName(chosen).c_str());
    const bool loaded = LoadContent(chosen.c_str());
    CDE_CHECK;
    if (loaded) {
      // The path is set only after a successful load; a false from LoadContent leaves the document
      // without a path.
      SetPath(chosen.c_str());
      CDE_CHECK;
      UpdateCaption();
      Update(EDC_RECALC);
      CDE_CHECK;
    }
  }
  CDE_POINT;
  CDE_TREAT { CdeTakeAndReport(); }
  CDE_DONE;
  return more;
}

TArdDoc::TArdDoc(TWindow* parent) : TEdcDocument(parent) {
  SetStyle(titleStyle, "Arial", 16, EDC_TsBOLD | EDC_TsITALIC);
  SetStyle(headingStyle, "Courier New", 12, EDC_TsBOLD);
  SetStyle(headerStyle, "Courier New", 11, EDC_TsBOLD | EDC_TsUNDERLINE);
  SetStyle(bodyStyle, "Courier New", 12, 0);
  SetStyle(noteStyle, "Courier New", 12, EDC_TsBOLD);
  // The palette is registered before it is built, and paletteRef then points at the document's own
  // palette.
  RegisterPalette(&roomPalette);
  BuildPalette();
  paletteRef = &roomPalette;
}

TArdDoc::~TArdDoc() {
  delete room;
  room = nullptr;
  DeleteAllBlocks();
}

void TArdDoc::SetModified() {
  TEdcDocument::SetModified();
  // Each modification also stamps today's date into the conclusion, which its page prints.
  if (room != nullptr) room->Conclusion().date = int32_t(TodayAsInt());
}

bool TArdDoc::NewContent(bool create) {
  // Called in two steps: without create it only runs the new-hall dialog over reset parameters;
  // with create it builds the hall from those parameters.
  if (!create) {
    newParams.Reset();
    return RunNewDialog(&newParams) == IDOK;
  }
  HallPageSetup(*this);
  // Only one hall at a time: CloseContent must have freed the previous room.
  CDE_ASSERT(room == NULL);
  CDE_ENTER(false);
  CDE_TRY {
    char conclHead[256], introHead[256];
    StrCopy(conclHead, LoadResString(1651), sizeof conclHead);
    StrCopy(introHead, LoadResString(1650), sizeof introHead);
    room = new EmROOM(newParams.length.val, newParams.width.val, newParams.height.val, introHead, conclHead,
                      int32_t(TodayAsInt()));
    CDE_CHECK;
    BuildHallBlocks();
    CDE_CHECK;
    MarkObsolete(EDC_RECALC);
    ShowStatus(nullptr);
    return true;
  }
  CDE_POINT;
  // Any failure deletes the partly made room, so room is null again and another attempt can start.
  CDE_TREAT {
    delete room;
    room = nullptr;
  }
  CDE_DONE;
  return false;
}

bool TArdDoc::LoadContent(const char* path) {
  HallPageSetup(*this);
  CDE_ASSERT(room == NULL);
  // The room is made with zero sizes and the default headings, then filled by Load. The box check
  // refuses a loaded hall without extent before any block is built.
  CDE_ENTER(false);
  CDE_TRY {
    char conclHead[256], introHead[256];
    StrCopy(conclHead, LoadResString(1651), sizeof conclHead);
    StrCopy(introHead, LoadResString(1650), sizeof introHead);
    room = new EmROOM(0.0, 0.0, 0.0, introHead, conclHead, int32_t(TodayAsInt()));
    CDE_CHECK;
    room->Load(path);
    CDE_CHECK;
    // The plan's axes need a hall with extent.
    if (!BoxIsSound(room->GetBox())) CDE_RAISE(XCDE_INVOLVED);
    BuildHallBlocks();
    CDE_CHECK;
    MarkObsolete(EDC_RECALC);
    ShowStatus(nullptr);
    return true;
  }
  CDE_POINT;
  CDE_TREAT {
    delete room;
    room = nullptr;
  }
  CDE_DONE;
  return false;
}

void TArdDoc::SaveContent(const char* path) {
  CDE_ASSERT(room != NULL);
  room->Save(path);  // through a temporary file: a failed save keeps the old one
}

void TArdDoc::CloseContent() {
  delete room;
  room = nullptr;
  DeleteAllBlocks();
}

const char* TArdDoc::FileTypeName(bool) {
  static char text[256];
  StrCopy(text, "SC1 ", sizeof text);
  StrAppend(text, LoadResString(1660), sizeof text);
  return text;
}

double TArdDoc::PlanLimit() const { return EM_LENGTH.hi; }

void TArdDoc::PaintEmpty(TDC& dc, const TRect&) {
  // The static flag stops reentry: a nested call made while painting returns at once.
  static bool painting = false;
  if (painting) return;
  painting = true;
  const TRect client = GetClientRect();
  CDE_ENTER();
  CDE_TRY {
    dc.FillRect(client, TBrush(RGB(0, 0, 128)));
    logo.SetFile("Ardenta.lgo");
    logo.SetScale(dc, TSize(client.right - client.left, client.bottom - client.top), 1.0);
    CDE_CHECK;
    logo.Align(client, EDC_AlCENTER, EDC_AlCENTER);
    logo.Draw(dc, client);
    CdePATH file(CdeGetProgramDir());
    file.AddName("Ardenta.lgo");
    struct stat st;
    if (SysStat(file, &st) == 0) {
      // tm_year counts from 1900 and tm_mon from 0, hence the +1900 and +1. A file without a
      // readable time shows no revision.
      const time_t t = st.st_mtime;
      struct tm local;
      if (localtime_r(&t, &local) != nullptr)
        ShowStatus("Rev. %u-%02u", unsigned(local.tm_year + 1900), unsigned(local.tm_mon + 1));
    }
  }
  CDE_POINT;
  CDE_TREAT {
    // Without its logo the program does not run.
    CdeTakeAndReport();
    std::exit(1);
  }
  CDE_DONE;
  // Reached only when painting did not end the program.
  painting = false;
}
