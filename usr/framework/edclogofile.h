// Logo files: a 64-byte header (a 32-byte type field "LOGOFILE" and a 32-byte
// field naming, scrambled, the file the logo was made for) followed by an
// enhanced, placeable or plain Windows metafile. A logo loads only under the
// name it was made for.
#pragma once
#include "platform/metafile.h"

#include <cstddef>

enum : int { EDC_LOGO_HEADER = 64, EDC_LOGO_FIELD = 32 };

// The fixed, reversible scrambling of the name field (32 bytes in place).
void ScrambleLogoName(unsigned char* field);
void UnscrambleLogoName(unsigned char* field);

// The picture of a logo file's bytes when they are a sound logo file made for
// fname; null otherwise. Every read is checked against size.
HENHMETAFILE LogoFromBytes(const unsigned char* bytes, std::size_t size, const char* fname);

// Loads the logo file fname of the program directory; raises XFOPEN with the
// full path when it is missing, unreadable, foreign, renamed or damaged.
HENHMETAFILE LoadLogoFile(const char* fname);
// Writes the logo file lfpath around the metafile file mfpath; XFOPEN (mfpath)
// when that cannot be read, XFCREATE (lfpath, deleted again) when writing fails.
void WriteLogoFile(const char* lfpath, const char* mfpath);
