// Test driver for what the document window asks of the system: print jobs
// (printed to a PDF file, the print and abort dialogs answered by script), the
// open and save file dialogs, the desktop's document handler, and the state of
// a window's scroll bars.
#pragma once
#include <string>
#include <vector>

class TWindow;

namespace TestDriver {

// ---- Printing
struct PrintJob {
  std::string title;
  int minPage = 0, maxPage = 0;     // the range the dialog offered
  int fromPage = 0, toPage = 0;     // the range chosen (0 = all)
  std::vector<int> pages;           // the pages printed, in order
  int dpi = 0;                      // the printer context's resolution
  int result = -1;                  // TPrinter::Result
  std::string output;               // the PDF file
};
// The next print dialog is answered with the PDF file as the printer and the
// page range (0, 0 = all pages); no dialog is shown.
void AnswerPrintDialog(const std::string& pdfPath, int fromPage = 0, int toPage = 0);
// The next print dialog is answered with Cancel. A dialog without an answer is
// cancelled too while the driver is active.
void CancelPrintDialog();
// The abort dialog's Cancel is pressed after the page has printed.
void AbortPrintAfterPage(int page);
const std::vector<PrintJob>& PrintJobs();

// ---- File dialogs
struct ShownFileDialog {
  bool save = false;
  std::string filterLabel;  // Windows-1252
  std::string pattern;      // "*.ext"
  std::string defaultExt;
  unsigned flags = 0;
};
// Answers the next file dialog with the path as the system names it (UTF-8, as
// a user picks it; "" = Cancel; a path without an extension gets the dialog's
// default one, as a typed name does).
void QueueFileDialogAnswer(const std::string& path);
const std::vector<ShownFileDialog>& FileDialogs();

// ---- The desktop's document handler
// Commands are recorded instead of started; present sets whether a handler for
// PDF documents exists (-1: ask the system).
void RecordShellCommands(int pdfHandlerPresent);
const std::vector<std::vector<std::string>>& ShellCommands();

// ---- Scroll bars
struct ScrollBarState {
  int minPos = 0, maxPos = 0, pos = 0;
  bool enabled = false;
};
ScrollBarState ScrollBar(TWindow& window, int bar);

// Forgets the records and answers above.
void ResetDocumentDriver();

// Used by the layer itself.
struct PrintAnswer {
  bool scripted = false;
  bool cancel = false;
  std::string pdfPath;
  int fromPage = 0, toPage = 0;
};
PrintAnswer TakePrintAnswer();
int AbortAfterPage();
void RecordPrintJob(const PrintJob& job);
bool TakeFileDialogAnswer(const ShownFileDialog& shown, std::string& path);  // false: none queued
bool ShellRecording(int& pdfHandlerPresent);
void RecordShellCommand(const std::vector<std::string>& argv);

}  // namespace TestDriver
