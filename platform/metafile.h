// Metafiles: our own reader of enhanced and Windows metafiles and our own player.
// The reader checks every record against the bytes that remain and refuses the
// whole picture (null handle) on a short, zero-sized or overlong record; what it
// keeps is a list of drawing steps, so that playing never touches the raw bytes.
// The player draws those steps through the public TDC interface, into a window,
// a bitmap or a printer alike, scaling the picture's frame to the rectangle.
#pragma once
#include "platform/wintypes.h"

#include <cstddef>
#include <cstdint>

class TDC;
struct TMetaPicture;
using HENHMETAFILE = TMetaPicture*;

constexpr std::uint32_t ENHMETA_SIGNATURE = 0x464D4520u;  // " EMF"

enum : int {  // mapping modes inside metafiles
  MM_LOMETRIC = 2, MM_HIMETRIC = 3, MM_LOENGLISH = 4, MM_HIENGLISH = 5, MM_TWIPS = 6,
  MM_ISOTROPIC = 7, MM_ANISOTROPIC = 8,
};

// The picture's header. rclFrame is in hundredths of a millimetre; rclBounds in
// pixels of the reference device, whose size szlDevice covers szlMillimeters.
struct ENHMETAHEADER {
  TRect rclBounds;
  TRect rclFrame;
  std::uint32_t nBytes = 0;
  std::uint32_t nRecords = 0;
  std::uint32_t nHandles = 0;
  TSize szlDevice;
  TSize szlMillimeters;
};

// How a Windows metafile is to be sized: mapping mode and extent (hundredths of a
// millimetre for MM_ANISOTROPIC and MM_ISOTROPIC).
struct METAFILEPICT {
  int mm = MM_ANISOTROPIC;
  int xExt = 0;
  int yExt = 0;
};

// An enhanced metafile from its bytes; null when they are not a sound one.
HENHMETAFILE SetEnhMetaFileBits(std::size_t size, const unsigned char* bits);
// An enhanced metafile made from a Windows metafile's bytes (no placeable header).
// Without a picture description the frame is the metafile's window extent (its
// first SetWindowExt, else the box of its coordinates) at 96 units per inch.
// The reference context is not used.
HENHMETAFILE SetWinMetaFileBits(std::size_t size, const unsigned char* bits, const TDC* reference,
                                const METAFILEPICT* pict);
bool GetEnhMetaFileHeader(HENHMETAFILE metafile, ENHMETAHEADER& header);
// Plays the picture so that its frame fills rect (logical units of dc), clipped
// to rect; the context's objects, modes and clip are as before afterwards.
bool PlayEnhMetaFile(TDC& dc, HENHMETAFILE metafile, const TRect& rect);
bool DeleteEnhMetaFile(HENHMETAFILE metafile);

// a * b / c rounded half away from zero; -1 when c is 0 or the result does not fit.
int MulDiv(int a, int b, int c);
