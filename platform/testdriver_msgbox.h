// Test driver: what a real message box shows besides its text.
#pragma once
#include <string>
#include <vector>

namespace TestDriver {

// The texts (Windows-1252, with '&') of the buttons of a box of the type
// (MB_OK, MB_YESNO, ...) in their order on the box, as the box is built.
std::vector<std::string> MessageBoxButtonTexts(unsigned type);

}  // namespace TestDriver
