// The application object: one per process, with its name, its main window and
// the message loop. Run calls InitMainWindow, creates and shows the main window
// and handles messages until the main window's system window is destroyed;
// while the queue is empty it calls IdleAction with a count that starts at 0
// after every message, for as long as IdleAction asks for more.
#pragma once
#include <memory>
#include <string>

class TWindow;
class TFrameWindow;

class TApplication {
 public:
  explicit TApplication(const char* name = nullptr);
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;
  virtual ~TApplication();

  static TApplication* Current();  // the process's application object, or null

  const char* GetName() const;  // Windows-1252
  void SetName(const char* name);

  TFrameWindow* GetMainWindow() const;
  // The application owns the main window and deletes it when the run ends.
  void SetMainWindow(TFrameWindow* window);

  int Run();
  virtual void InitMainWindow();
  // The default asks the main window (and through it every window).
  virtual bool IdleAction(long idleCount);

  // Ends the innermost loop (the run or a modal loop) with the code.
  void PostQuitMessage(int code);
  // Handles what is waiting in the queue, then returns.
  void PumpWaitingMessages();

  // A modal loop: shows the window (when given) and handles messages until
  // EndModal; loops nest. Returns the result given to EndModal.
  int BeginModal(TWindow* window);
  void EndModal(int result);
  int ModalDepth() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};
