// The logo file reader and both metafile readers over arbitrary bytes. Whatever
// they accept is measured and played into a small bitmap, scaled and mirrored,
// so that the player too meets every picture the readers let through.
#include <cstdint>
#include <cstdlib>

#include "platform/dc.h"
#include "platform/metafile.h"
#include "usr/framework/edclogofile.h"

namespace {

void Play(HENHMETAFILE h) {
  if (!h) return;
  ENHMETAHEADER header;
  if (!GetEnhMetaFileHeader(h, header)) std::abort();
  static TBitmap bitmap(48, 32);
  static TMemoryDC dc;
  dc.SelectObject(bitmap);
  PlayEnhMetaFile(dc, h, TRect(2, 2, 46, 30));
  PlayEnhMetaFile(dc, h, TRect(40, 30, 4, 1));
  DeleteEnhMetaFile(h);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  HENHMETAFILE logo = LogoFromBytes(data, size, "Ardenta.lgo");
  if (!logo) logo = LogoFromBytes(data, size, "korvel.LGO");
  Play(logo);
  Play(SetEnhMetaFileBits(size, data));
  Play(SetWinMetaFileBits(size, data, nullptr, nullptr));
  METAFILEPICT pict{MM_ANISOTROPIC, 2540, 1270};
  Play(SetWinMetaFileBits(size, data, nullptr, &pict));
  return 0;
}
