// The numbers of the hall's records and of model files: a real that is not finite,
// or that lies outside the range its field may hold, is a damaged record
// (XCDE_INVOLVED) when read, and is refused the same way when written, so that
// nothing is saved that would not read back. The ranges are generous beyond any
// real hall and narrow enough that every computation on what was read stays finite.
// Each record keeps one table of its fields' ranges for its reader and its writer.
#pragma once

class CdeMEDIUM;

struct EmRANGE {
  double lo, hi;
};

inline constexpr EmRANGE EM_ANYREAL{-1.7976931348623157e308, 1.7976931348623157e308};
inline constexpr EmRANGE EM_LENGTH{-1e7, 1e7};            // m: coordinates and sizes
inline constexpr EmRANGE EM_POWER{0.0, 1e10};             // W
inline constexpr EmRANGE EM_TEMPERATURE{-273.15, 1e4};    // deg C
inline constexpr EmRANGE EM_COEFFICIENT{0.0, 1e4};        // W/(m2 K); air changes per hour
inline constexpr EmRANGE EM_FACTOR{-1e6, 1e6};            // hours, control, price
inline constexpr EmRANGE EM_FRACTION{0.0, 1.0};           // a share of a whole
inline constexpr EmRANGE EM_IRRADIANCE{-1e7, 1e7};        // W/m2 of a model's grid

// Guarded. The real item, or 0.0 with XCDE_INVOLVED pending when it is not finite
// or lies outside the range (both ends included).
double EmReadReal(CdeMEDIUM& s, EmRANGE range = EM_ANYREAL);

// Guarded. Writes v, or raises XCDE_INVOLVED and writes nothing when it is not
// finite or lies outside the range.
void EmWriteReal(CdeMEDIUM& s, double v, EmRANGE range);

// True when v is finite and inside the range.
bool EmInRange(double v, EmRANGE range);
