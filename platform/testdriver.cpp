#include "platform/testdriver.h"
#include "platform/msgbox.h"

#include <deque>

namespace TestDriver {
namespace {
bool active = false;
std::function<int(const ShownMessageBox&)> script;
std::deque<int> queued;
std::vector<ShownMessageBox> boxes;
int beeps = 0;

int DefaultAnswer(const ShownMessageBox& box) {
  switch (box.type & MB_TYPEMASK) {
    case MB_YESNO: return IDNO;
    case MB_YESNOCANCEL: return IDCANCEL;
    default: return IDOK;
  }
}
}  // namespace

void AnswerMessageBoxes(std::function<int(const ShownMessageBox&)> s) {
  active = true;
  script = s ? std::move(s) : DefaultAnswer;
}
void QueueMessageBoxAnswer(int answer) { active = true; queued.push_back(answer); }
bool Active() { return active; }
void Stop() { active = false; script = nullptr; queued.clear(); }
const std::vector<ShownMessageBox>& MessageBoxes() { return boxes; }
int Beeps() { return beeps; }
void Reset() { queued.clear(); boxes.clear(); beeps = 0; }

int RecordMessageBox(const ShownMessageBox& box) {
  boxes.push_back(box);
  if (!queued.empty()) { int a = queued.front(); queued.pop_front(); return a; }
  return script ? script(box) : DefaultAnswer(box);
}
void RecordBeep() { ++beeps; }

}  // namespace TestDriver
