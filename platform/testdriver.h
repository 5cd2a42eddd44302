// Test driver: scripts the answers to modal things and records what was shown.
#pragma once
#include <functional>
#include <string>
#include <vector>

class TWindow;

namespace TestDriver {

struct ShownMessageBox {
  std::string text;     // Windows-1252, as passed
  std::string caption;  // the caption shown (application name when none was given)
  unsigned type = 0;
  bool owned = false;   // true when the box had an owner window
};

// While a script is set, message boxes are not shown: the script answers them.
// The default script answers IDOK, or IDCANCEL/IDNO where no OK exists.
void AnswerMessageBoxes(std::function<int(const ShownMessageBox&)> script);
void QueueMessageBoxAnswer(int answer);  // answers the next box, before the script
bool Active();
void Stop();  // boxes are shown (or printed) again

const std::vector<ShownMessageBox>& MessageBoxes();
int Beeps();
void Reset();  // forgets records and queued answers, keeps the driver active

// Used by the layer itself.
int RecordMessageBox(const ShownMessageBox& box);
void RecordBeep();

}  // namespace TestDriver
