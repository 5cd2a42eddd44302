// The description of a warm-air unit type that the warm-air unit dialog shows.
#pragma once

struct TArdAirHeaterTypeParams;

enum : int { ARD_AIRHEATERDESC_MAX = 385 };  // 384 characters and the end

// "(nichts)" without a type, else five lines "Typ:", "Leistung:", "Luftdurchfluss:",
// "Temp.erhöhung:" and "Abmessungen:", each with its value when defined (the
// dimensions only when all three are), cut at size - 1 characters. Returns
// whether the record names a type that can be removed (not EDC_VNUL).
bool DescribeAirHeaterType(const TArdAirHeaterTypeParams& params, char* text, int size);
