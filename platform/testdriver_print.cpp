/*
 * Keeps the driver's document state in file-level variables: FIFO queues of print and file dialog
 * answers that tests fill and the layer drains through the Take functions, records the layer
 * appends as jobs, dialogs and shell commands run, and the shell-recording switch.
 * ResetDocumentDriver returns every variable to its starting value.
 */
#include "platform/testdriver_print.h"
#include "platform/window.h"

#include <deque>

namespace TestDriver {
namespace {
std::deque<PrintAnswer> printAnswers;
int abortAfter = 0;
std::vector<PrintJob> jobs;
std::deque<FileDialogAnswer> fileAnswers;
std::vector<ShownFileDialog> fileDialogs;
bool shellRecording = false;
int pdfHandler = -1;
std::vector<std::vector<std::string>> shellCommands;
}  // namespace

void AnswerPrintDialog(const std::string& pdfPath, int fromPage, int toPage) {
  PrintAnswer a;
  a.scripted = true;
  a.pdfPath = pdfPath;
  a.fromPage = fromPage;
  a.toPage = toPage;
  printAnswers.push_back(a);
}

void CancelPrintDialog() {
  PrintAnswer a;
  a.scripted = true;
  a.cancel = true;
  printAnswers.push_back(a);
}

// A single setting, not queued: a later call replaces the page.
void AbortPrintAfterPage(int page) { abortAfter = page; }
const std::vector<PrintJob>& PrintJobs() { return jobs; }

PrintAnswer TakePrintAnswer() {
  // An empty queue yields a default answer with scripted false, which tells the layer no answer
  // was queued.
  if (printAnswers.empty()) return PrintAnswer();
  PrintAnswer a = printAnswers.front();
  printAnswers.pop_front();
  return a;
}

int AbortAfterPage() { return abortAfter; }
void RecordPrintJob(const PrintJob& job) { jobs.push_back(job); }

void QueueFileDialogAnswer(const std::string& path) {
  FileDialogAnswer a;
  a.path = path;
  fileAnswers.push_back(a);
}

void QueueFileDialogTyping(const std::vector<std::string>& lines) {
  FileDialogAnswer a;
  a.typed = true;
  a.lines = lines;
  fileAnswers.push_back(a);
}

const std::vector<ShownFileDialog>& FileDialogs() { return fileDialogs; }

FileDialogAnswer TakeFileDialogAnswer() {
  // An empty queue yields a default answer: not typed, with an empty path.
  if (fileAnswers.empty()) return FileDialogAnswer();
  FileDialogAnswer a = fileAnswers.front();
  fileAnswers.pop_front();
  return a;
}

void RecordFileDialog(const ShownFileDialog& shown) { fileDialogs.push_back(shown); }

void RecordShellCommands(int pdfHandlerPresent) {
  // Stays on until ResetDocumentDriver; a later call only replaces the handler setting.
  shellRecording = true;
  pdfHandler = pdfHandlerPresent;
}

const std::vector<std::vector<std::string>>& ShellCommands() { return shellCommands; }

bool ShellRecording(int& pdfHandlerPresent) {
  // The out value is written even when recording is off.
  pdfHandlerPresent = pdfHandler;
  return shellRecording;
}

void RecordShellCommand(const std::vector<std::string>& argv) { shellCommands.push_back(argv); }

ScrollBarState ScrollBar(TWindow& window, int bar) {
  ScrollBarState s;
  // Read from the window at the time of the call; the bar value goes to the window's calls
  // unchanged.
  window.GetScrollRange(bar, s.minPos, s.maxPos);
  s.pos = window.GetScrollPos(bar);
  s.enabled = window.IsScrollBarEnabled(bar);
  return s;
}

void ResetDocumentDriver() {
  printAnswers.clear();
  abortAfter = 0;
  jobs.clear();
  fileAnswers.clear();
  fileDialogs.clear();
  shellRecording = false;
  pdfHandler = -1;
  shellCommands.clear();
}

}  // namespace TestDriver
