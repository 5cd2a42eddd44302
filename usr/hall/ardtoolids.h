// The ids of the creating tools the plan layers answer.
#pragma once
#include <cstdint>

enum : std::uint32_t {
  ARD_POINTCREATOR = 21511,  // one object of a size given in advance per click
  ARD_RECTCREATOR = 21515,   // one object of the dragged rectangle
};
