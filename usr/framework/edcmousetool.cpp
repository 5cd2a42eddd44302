/*
 * Gives every tool operation an empty body, so a derived tool overrides only the mouse messages it
 * handles and the window can call any of them.
 */
#include "usr/framework/edcmousetool.h"

void TEdcMouseTool::LButtonDown(TDC&, unsigned, const TPoint&) {}
void TEdcMouseTool::LButtonUp(TDC&, unsigned, const TPoint&) {}
void TEdcMouseTool::LButtonDblClk(TDC&, unsigned, const TPoint&) {}
void TEdcMouseTool::RButtonDown(TDC&, unsigned, const TPoint&) {}
void TEdcMouseTool::RButtonUp(TDC&, unsigned, const TPoint&) {}
void TEdcMouseTool::MouseMove(TDC&, unsigned, const TPoint&) {}
void TEdcMouseTool::Cancel(TDC&, bool) {}
void TEdcMouseTool::Activate(bool) {}
