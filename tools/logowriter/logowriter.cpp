// Writes the program's two logo files into a program folder: "Ardenta.lgo" (the
// program's logo: a radiant emitter over its heat waves, and the name) and
// "Korvel.lgo" (the maker's logo: a round emblem and the name). Each picture is
// drawn as an enhanced metafile and wrapped into the logo file format.
//
//   logowriter <program folder>
#include "lib/exception.h"
#include "platform/ansicodec.h"
#include "platform/sysfile.h"
#include "tools/logowriter/metawriter.h"
#include "usr/framework/edclogofile.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

using MetaWriter::Bytes;
using MetaWriter::Emf;

namespace {

constexpr std::uint32_t Colour(int r, int g, int b) { return std::uint32_t(r) | (std::uint32_t(g) << 8) | (std::uint32_t(b) << 16); }
constexpr std::uint32_t kNullPen = 0x80000008u;

// 64 x 30 mm: the emitter's reflector and tube, three waves below, the name. The
// empty program window shows it on navy, so the name and floor line are light.
Bytes ProgramLogo() {
  Emf e(6400, 3000);
  e.Mode(Emf::SETMAPMODE, 8).Pair(Emf::SETWINDOWEXTEX, 640, 300).Pair(Emf::SETVIEWPORTEXTEX, 6400, 3000);
  e.Mode(Emf::SETBKMODE, 1);
  // Reflector: a dark trapezoid with a lighter inner face.
  e.Brush(1, 0, Colour(70, 74, 82)).Select(1).Pen(2, 0, 4, Colour(40, 42, 48)).Select(2);
  e.Poly(Emf::POLYGON, {{30, 40}, {210, 40}, {240, 100}, {0, 100}});
  e.Brush(3, 0, Colour(160, 166, 176)).Select(3).Select(kNullPen);
  e.Poly(Emf::POLYGON, {{45, 55}, {195, 55}, {218, 95}, {22, 95}});
  // The glowing tube: a filled path with rounded ends.
  e.Brush(4, 0, Colour(230, 80, 20)).Select(4).Delete(1).Delete(3);
  e.Plain(Emf::BEGINPATH);
  e.Pair(Emf::MOVETOEX, 40, 80).Pair(Emf::LINETO, 200, 80);
  e.Poly(Emf::POLYBEZIERTO, {{212, 80}, {212, 96}, {200, 96}});
  e.Pair(Emf::LINETO, 40, 96);
  e.Poly(Emf::POLYBEZIERTO, {{28, 96}, {28, 80}, {40, 80}});
  e.Plain(Emf::CLOSEFIGURE).Plain(Emf::ENDPATH).PathEnd(Emf::FILLPATH);
  // Heat waves: one wave drawn three times, shifted by the world transform.
  e.Pen(5, 0, 6, Colour(240, 140, 30)).Select(5);
  for (int row = 0; row < 3; ++row) {
    e.Transform(Emf::SETWORLDTRANSFORM, 1, 0, 0, 1, 0, float(45 * row));
    e.Poly(Emf::POLYBEZIER, {{20, 130}, {50, 110}, {70, 150}, {100, 130}, {130, 110}, {150, 150}, {180, 130},
                             {200, 115}, {215, 140}, {230, 130}});
  }
  e.Transform(Emf::MODIFYWORLDTRANSFORM, 1, 0, 0, 1, 0, 0, 1);
  // Floor line.
  e.Pen(6, 0, 3, Colour(170, 176, 186)).Select(6);
  e.Poly(Emf::POLYLINE, {{10, 270}, {250, 270}});
  // The name.
  e.Font(7, -90, 700, "Arial").Select(7);
  e.Mode(Emf::SETTEXTCOLOR, Colour(236, 238, 244)).Mode(Emf::SETTEXTALIGN, 24);  // left, baseline
  e.Text(270, 190, "Ardenta");
  e.Pen(8, 0, 8, Colour(230, 80, 20)).Select(8);
  e.Poly(Emf::POLYLINE, {{272, 215}, {585, 215}});
  return e.Finish(9);
}

// 40 x 15 mm: a round emblem with a double chevron, and the name.
Bytes MakerLogo() {
  Emf e(4000, 1500);
  e.Mode(Emf::SETMAPMODE, 8).Pair(Emf::SETWINDOWEXTEX, 400, 150).Pair(Emf::SETVIEWPORTEXTEX, 4000, 1500);
  e.Mode(Emf::SETBKMODE, 1);
  e.Brush(1, 0, Colour(20, 70, 140)).Select(1).Select(kNullPen);
  e.Box(Emf::ELLIPSE, 10, 10, 140, 140);
  e.Brush(2, 0, Colour(255, 255, 255)).Select(2);
  e.PolyPolygon({{{35, 40}, {60, 40}, {90, 75}, {60, 110}, {35, 110}, {65, 75}},
                 {{70, 40}, {90, 40}, {120, 75}, {90, 110}, {70, 110}, {100, 75}}});
  e.Font(3, -70, 700, "Arial").Select(3);
  e.Mode(Emf::SETTEXTCOLOR, Colour(20, 70, 140)).Mode(Emf::SETTEXTALIGN, 24);
  e.Text(160, 100, "Korvel");
  return e.Finish(4);
}

// The picture goes through a temporary file of our own beside the target, so
// that no file of the folder is overwritten or removed but the target.
bool Write(const std::string& dir, const char* name, const Bytes& picture) {
  std::string lgo = dir + "/" + name, emf = dir + "/.logoXXXXXX";
  int fd = SysMkstemp(emf);
  if (fd < 0) {
    std::fprintf(stderr, "logowriter: cannot write into %s\n", dir.c_str());
    return false;
  }
  std::FILE* f = fdopen(fd, "wb");
  bool ok = f && std::fwrite(picture.data(), 1, picture.size(), f) == picture.size();
  if (f) ok = std::fclose(f) == 0 && ok;
  else close(fd);
  if (ok) {
    WriteLogoFile(lgo.c_str(), emf.c_str());
    if (CdeXs.pending != XNULL) {
      const char* arg = CdeXArg(CdeXs.pending);
      std::fprintf(stderr, "logowriter: %s (%s)\n", arg ? arg : lgo.c_str(), CdeXs.pending);
      CdeTake();
      ok = false;
    }
  } else {
    std::fprintf(stderr, "logowriter: cannot write %s\n", emf.c_str());
  }
  SysUnlink(emf.c_str());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: logowriter <program folder>\n");
    return 2;
  }
  std::string dir;  // the library's names are Windows-1252
  if (!Utf8ToAnsi(argv[1], dir)) {
    std::fprintf(stderr, "logowriter: %s: a name Windows-1252 cannot hold\n", argv[1]);
    return 1;
  }
  bool ok = Write(dir, "Ardenta.lgo", ProgramLogo());
  ok = Write(dir, "Korvel.lgo", MakerLogo()) && ok;
  return ok ? 0 : 1;
}
