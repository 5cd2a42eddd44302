/*
 * Reads and writes logo files: a 64-byte header of a plain type field and a scrambled name field,
 * followed by metafile bytes. LoadLogoFile maps the named file from the program directory, and
 * LogoFromBytes checks the type text and the unscrambled name against that file name before
 * building the picture from an enhanced metafile directly, or by converting a placeable or plain
 * Windows metafile. WriteLogoFile fills the header with random bytes, lays the type and scrambled
 * name over them, and copies the metafile after it.
 */
#include "usr/framework/edclogofile.h"

#include "lib/charstr.h"
#include "lib/exception.h"
#include "lib/path.h"
#include "platform/sysfile.h"
#include "usr/framework/edcmapfile.h"

#include <cstdio>
#include <cstring>
#include <random>

namespace {

constexpr char kType[] = "LOGOFILE";
constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7u;
constexpr std::size_t kPlaceableHeader = 22;
constexpr std::size_t kWinHeader = 18;
// Offset of the enhanced-metafile signature in the picture bytes; the length check in
// LogoFromBytes covers reading four bytes there.
constexpr std::size_t kEnhSignatureAt = 40;

// Little-endian reads independent of host byte order and alignment; I16 sign-extends through
// int16_t so picture bounds may be negative.
std::uint32_t U32(const unsigned char* p) {
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}
int I16(const unsigned char* p) { return std::int16_t(std::uint16_t(p[0] | (p[1] << 8))); }

// The field as a text, when it holds a NUL within its 32 bytes.
bool FieldText(const unsigned char* field, char* text) {
  // A field without a NUL in its 32 bytes is no text, so strcmp and StrMatch never run past it.
  if (!std::memchr(field, 0, EDC_LOGO_FIELD)) return false;
  std::memcpy(text, field, EDC_LOGO_FIELD);
  return true;
}

// Byte i of the scrambled field comes from byte 7 i mod 32, masked.
unsigned char Mask(int i) { return (unsigned char)(0xA5 + 13 * i); }

}  // namespace

void ScrambleLogoName(unsigned char* field) {
  unsigned char plain[EDC_LOGO_FIELD];
  std::memcpy(plain, field, EDC_LOGO_FIELD);
  // Because 7 and 32 share no factor, 7 i mod 32 visits every index once, so the scrambling is a
  // reversible permutation; e.g. i = 5 takes plain byte 3.
  for (int i = 0; i < EDC_LOGO_FIELD; ++i) field[i] = plain[(7 * i) % EDC_LOGO_FIELD] ^ Mask(i);
}

void UnscrambleLogoName(unsigned char* field) {
  unsigned char scrambled[EDC_LOGO_FIELD];
  std::memcpy(scrambled, field, EDC_LOGO_FIELD);
  // Undoes ScrambleLogoName: the same mask removes itself by XOR, and the byte returns to index 7
  // i mod 32.
  for (int i = 0; i < EDC_LOGO_FIELD; ++i) field[(7 * i) % EDC_LOGO_FIELD] = scrambled[i] ^ Mask(i);
}

HENHMETAFILE LogoFromBytes(const unsigned char* bytes, std::size_t size, const char* fname) {
  // The header and the picture tests need 64 + 44 bytes.
  if (!bytes || !fname || size < EDC_LOGO_HEADER + kEnhSignatureAt + 4) return nullptr;
  char text[EDC_LOGO_FIELD];
  if (!FieldText(bytes, text) || std::strcmp(text, kType) != 0) return nullptr;
  unsigned char name[EDC_LOGO_FIELD];
  std::memcpy(name, bytes + EDC_LOGO_FIELD, EDC_LOGO_FIELD);
  UnscrambleLogoName(name);
  // The picture is read only when the name the file was made for matches fname ignoring case, so a
  // renamed file is refused.
  if (!FieldText(name, text) || !StrMatch(text, fname, STR_NOCASE)) return nullptr;

  const unsigned char* pic = bytes + EDC_LOGO_HEADER;
  std::size_t rest = size - EDC_LOGO_HEADER;
  // An enhanced metafile is recognised by its signature and handed over whole.
  if (U32(pic + kEnhSignatureAt) == ENHMETA_SIGNATURE) return SetEnhMetaFileBits(rest, pic);
  if (U32(pic) == kPlaceableKey) {
    // A placeable header must be followed by at least a Windows metafile header.
    if (rest < kPlaceableHeader + kWinHeader) return nullptr;
    int left = I16(pic + 6), top = I16(pic + 8), right = I16(pic + 10), bottom = I16(pic + 12);
    int perInch = pic[14] | (pic[15] << 8);
    METAFILEPICT pict;
    pict.mm = MM_ANISOTROPIC;
    // The bounds are in units of perInch, scaled to hundredths of a millimetre; e.g. a width of
    // 1440 at 1440 per inch gives 2540.
    pict.xExt = MulDiv(right - left, 2540, perInch);
    pict.yExt = MulDiv(bottom - top, 2540, perInch);
    if (pict.xExt <= 0 || pict.yExt <= 0) return nullptr;  // no picture area, or no units
    return SetWinMetaFileBits(rest - kPlaceableHeader, pic + kPlaceableHeader, nullptr, &pict);
  }
  // Anything else is taken as a plain Windows metafile without extents.
  return SetWinMetaFileBits(rest, pic, nullptr, nullptr);
}

HENHMETAFILE LoadLogoFile(const char* fname) {
  CDE_ASSERT(fname != NULL);
  HENHMETAFILE result = nullptr;
  CdePATH path(CdeGetProgramDir());
  CDE_ENTER(result);
  CDE_TRY {
    path.AddName(fname);
    TEdcMappedFile map;
    if (!path.IsTooLong() && OpenMappedFile(&map, path)) {
      result = LogoFromBytes(map.view, map.size, fname);
      CloseMappedFile(&map);
    }
    if (!result) CDE_RAISE_ARG(XFOPEN, path);
  }
  CDE_POINT;
  CDE_NOREPAIR;
  return result;
}

void WriteLogoFile(const char* lfpath, const char* mfpath) {
  CDE_ASSERT(lfpath != NULL);
  CDE_ASSERT(mfpath != NULL);
  std::FILE* in = nullptr;
  std::FILE* out = nullptr;
  bool failed = false;
  CDE_ENTER();
  // The header starts as random bytes, so the unused parts of both fields vary between files; the
  // type text and the scrambled name are then written over them.
  CDE_TRY {
    in = SysFopen(mfpath, "rb");
    if (!in) CDE_RAISE_ARG(XFOPEN, mfpath);
    out = SysFopen(lfpath, "wb");
    if (!out) CDE_RAISE_ARG(XFCREATE, lfpath);  // what could not be opened stays as it was
    unsigned char head[EDC_LOGO_HEADER];
    std::random_device random;
    for (unsigned char& b : head) b = (unsigned char)(random() & 0xFF);
    std::memcpy(head, kType, sizeof kType);
    const char* name = std::strrchr(lfpath, '/');
    name = name ? name + 1 : lfpath;
    StrCopy(reinterpret_cast<char*>(head + EDC_LOGO_FIELD), name, EDC_LOGO_FIELD);
    ScrambleLogoName(head + EDC_LOGO_FIELD);
    failed = std::fwrite(head, 1, sizeof head, out) != sizeof head;
    unsigned char buffer[4096];
    std::size_t n;
    while (!failed && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
      failed = std::fwrite(buffer, 1, n, out) != n;
    failed = failed || std::ferror(in);
    failed = (std::fclose(out) != 0) || failed;
    out = nullptr;
    std::fclose(in);
    in = nullptr;
    if (failed) {
      // The partial output is deleted before XFCREATE is raised, so no damaged logo file remains.
      SysUnlink(lfpath);
      CDE_RAISE_ARG(XFCREATE, lfpath);
    }
  }
  CDE_POINT;
  // After an exception from inside the block, any file still open is closed, and an output file
  // that had been opened is deleted.
  CDE_TREAT {
    if (out) {
      std::fclose(out);
      SysUnlink(lfpath);
    }
    if (in) std::fclose(in);
  }
  CDE_DONE;
}
