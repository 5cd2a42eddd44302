// Fitting a name into a column of the report's lists.
#pragma once

// Trims text and fits it to width characters in place (text holds at least
// width + 1). spec: the filling character ('r' right-aligns a shorter text), the
// cutting character ('r' keeps the end of a longer text, else its start), then
// the marker that overwrites the cut end (cut to width when longer).
void PadText(char* text, int width, const char* spec);
