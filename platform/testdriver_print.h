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
  std::string folder;  // the folder it opened in (UTF-8); only of dialogs typed into
};
// Answers the next file dialog with the path as the system names it (UTF-8, as
// a user picks it; "" = Cancel; a path without an extension gets the dialog's
// default one, as a typed name does); no dialog is shown.
void QueueFileDialogAnswer(const std::string& path);
// The next file dialog is shown as Qt shows it to a user, and each line (UTF-8)
// is typed over its file name field as a keyboard types it, Return after each:
// a folder's path goes into that folder, a file's name chooses the file. A
// completion list open before a Return is closed by Escape first, as a user
// closes it; a dialog still open after the last line is closed by Escape,
// which cancels it.
void QueueFileDialogTyping(const std::vector<std::string>& lines);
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
struct FileDialogAnswer {
  bool typed = false;
  std::string path;                // not typed: the path chosen, "" for Cancel
  std::vector<std::string> lines;  // typed
};
FileDialogAnswer TakeFileDialogAnswer();  // none queued: Cancel
void RecordFileDialog(const ShownFileDialog& shown);
bool ShellRecording(int& pdfHandlerPresent);
void RecordShellCommand(const std::vector<std::string>& argv);

}  // namespace TestDriver
