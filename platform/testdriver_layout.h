// Test driver, layout: whether a running dialog shows its controls' texts
// whole, as a reader of the screen sees them.
#pragma once
#include <string>
#include <vector>

class TDialog;

namespace TestDriver {

// One fault per visible control of the dialog whose text the screen does not
// show whole: a label, button, check or radio box, group caption or combo box
// text wider or taller than the room its control gives it (with the control's
// font, in pixels), a text covered by a control stacked above it, or a '&' that
// marks a mnemonic shown as itself. Each names the control's id (or place in
// the template) and text, and what it needs and has. Empty: all shown whole.
std::vector<std::string> TextFaults(TDialog& dialog);

// The x (pixels from the label's left) where each line of a label's text after
// its last tab begins; -1 for a line without a tab. Empty for no label.
std::vector<int> LabelTabColumns(TDialog& dialog, int id);

}  // namespace TestDriver
