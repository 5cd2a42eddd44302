// The hall application's start hook: program path, report hook, catalogue folder,
// title, icon, tool bar, status bar, menu and the hall document window.
#pragma once

class TControlBar;

// The start hook the framework calls once before the main frame exists.
void SetupApplication(const char* programPath);
// The tool bar: ten command buttons in five groups, all disabled until the
// first enabling pass.
TControlBar* BuildControlBar();
