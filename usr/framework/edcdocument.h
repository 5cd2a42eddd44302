// The document window: the client window of the main frame that shows and edits
// one document, a chain of blocks laid out on printed pages. Changes never redraw
// or lay out by themselves; they raise the window's pending update level, and one
// update pass at the end of the command, mouse event, resize or print preparation
// that caused it does the work. A derived document supplies the content through
// the hooks (NewContent ... PaintEmpty).
#pragma once
#include "platform/window.h"
#include "usr/framework/edcblock.h"
#include "usr/framework/edczoom.h"

#include <memory>

class TClientDC;
class TPalette;
class TPrinter;
class TEdcPalette;

// Update levels, each including the ones below it.
enum : int {
  EDC_PAINT = 1,   // repaint
  EDC_LAYOUT = 2,  // paginate again
  EDC_RECALC = 3,  // rebuild the content, then as EDC_LAYOUT
  EDC_UPDATE = 4,  // also recompute, then as EDC_LAYOUT
};

// The document framework's commands.
enum : int {
  CM_EDCEXIT = 20001,
  CM_EDCNEW = 20003,
  CM_EDCOPEN = 20005,
  CM_EDCCLOSE = 20007,
  CM_EDCSAVE = 20009,
  CM_EDCSAVEAS = 20011,
  CM_EDCPRINT = 20013,
  CM_EDCZOOM = 20019,
  CM_EDCRECALC = 20021,
  CM_EDCUPDATE = 20023,
  CM_EDCOPENBLOCK = 20029,
  CM_EDCEDITBLOCK = 20031,
  CM_EDCENTERBLOCK = 20033,
  CM_EDCCLOSEBLOCK = 20035,
};

// The document's origin lies this many pixels right of and below the client
// area's corner when the view is not scrolled.
enum : int { EDC_DOC_INSET = 5 };

class TEdcDocument : public TWindow {
 public:
  explicit TEdcDocument(TWindow* parent = nullptr);
  ~TEdcDocument() override;

  // ---- Update engine
  // Raises the pending update level to level; a lower level changes nothing.
  void MarkObsolete(int level);
  // Whether the pending update level is at least level.
  bool IsObsolete(int level) const;
  // Raises the level and runs the update pass (may leave an exception pending;
  // then nothing is pending any more and the report is laid out as it stands).
  void Update(int level);
  // Nests (true) or releases (false) the paint lock; returns the new count.
  int LockPaint(bool lock);

  // ---- The open document
  const char* GetPath() const { return path; }  // null, "" (new) or the file
  bool IsModified() const { return modified; }
  // The title in a shared 256-byte buffer: "" without a document, "neu" for a
  // new one, else the file name without folder and extension.
  const char* GetTitle() const;
  void SetPath(const char* text);  // null, "" or a path (XALLOC)
  void UpdateCaption();

  // ---- Page set-up; the printable area is the base of every linked block's size
  void SetPageSize(const TEdcDimension& size);
  void SetPageMargins(const TEdcMargins& margins);
  const TEdcDimension& GetPageSize() const { return pageSize; }
  const TEdcMargins& GetPageMargins() const { return pageMargins; }
  const TEdcDimension& GetPrintArea() const { return printArea; }

  // ---- Palette parts (most recently registered first) and the composite palette
  void RegisterPalette(TEdcPalette* part);
  void BuildPalette();
  TPalette* GetPalette() const { return palette.get(); }

  // ---- The block chain
  TEdcBlock* GetBlocks() const { return blocks; }
  TEdcBlock* GetSelBlock() const { return selBlk; }
  TEdcBlock* GetOpenedBlock() const { return openedBlk; }
  void InsertBlocks(TEdcBlock* block, TEdcBlock* anchor = nullptr, bool after = false);
  void RemoveBlocks(TEdcBlock* block);
  void RemoveAllBlocks();
  void DeleteBlocks(TEdcBlock* block);
  bool SelectBlock(TEdcBlock* block);
  TEdcBlock* BlockAt(const TPoint& clientPoint);
  bool ValidateSelection();
  bool ValidateOpenedBlock();
  bool OpenBlock(TEdcBlock* block = nullptr);
  bool EditBlock(TEdcBlock* block = nullptr);
  bool EnterBlock(TEdcBlock* block = nullptr);
  void CloseBlock();

  // ---- Pagination, zoom and scrolling
  // Lays out the chain (or the entered block) on the context. Null presets: the
  // screen, with the window's own presets rebuilt; given presets are only clamped.
  void Paginate(TDC& dc, TEdcZoomPresets* presets = nullptr);
  double GetScale() const { return scale; }
  TEdcZoomPresets& DocZoom() { return docZoom; }
  TEdcZoomPresets& BlockZoom() { return blockZoom; }
  // The number of pages of the last pagination (1 with an entered block).
  int PageCount() const;
  void ScrollTo(const TPoint& at100);  // carried out by the next update pass
  TPoint GetScrollOrigin() const;      // the view's corner in document pixels at 100 %
  TPoint DocFromClient(const TPoint& p) const;
  TPoint ClientFromDoc(const TPoint& p) const;
  TEdcArea DocFromClient(const TRect& r) const;
  TRect ClientFromDoc(const TEdcArea& a) const;
  void SetScrollRanges();

  // ---- Painting and printing
  void PrepareDC(TDC& dc);
  void PrepareBlockDC(TDC* dc, TEdcBlock* blk);
  void PrintPage(TDC& dc, int pageNum);
  void PrintDocument();
  TPrinter* GetPrinter() const { return printer.get(); }

  // ---- Commands and files
  void NewDocument();
  void OpenDocument();
  void CloseDocument();
  void SaveDocument();
  void SaveDocumentAs();
  void RunZoomDialog();
  // Opens a ".pdf" file with the desktop's handler (owner shows the message
  // when there is none).
  static void OpenPdfFile(TWindow* owner, const char* path);

  // ---- Mouse
  void TrackPointer(const TPoint& point);

  // ---- Content hooks
  virtual void SetModified();
  virtual void Recalculate(bool partial, bool before);
  virtual bool ProcessCommand(int id);
  virtual void EnableCommand(TCommandEnabler& enabler);
  virtual bool NewContent(bool create);
  virtual bool LoadContent(const char* path);
  virtual void SaveContent(const char* path);
  virtual void CloseContent();
  virtual const char* FileTypeName(bool save);
  virtual void PaintEmpty(TDC& dc, const TRect& rect);
  // The largest magnitude of a plan coordinate or size that the content holds;
  // placements that would go beyond it are refused.
  virtual double PlanLimit() const;

  // ---- The window's operations
  bool CanClose() override;
  bool EvCommand(unsigned id, HWND control, unsigned notifyCode) override;
  void EvCommandEnable(TCommandEnabler& enabler) override;
  void Paint(TDC& dc, bool erase, TRect& rect) override;
  bool IdleAction(long idleCount) override;
  void EvLButtonDown(unsigned keys, const TPoint& point) override;
  void EvLButtonUp(unsigned keys, const TPoint& point) override;
  void EvLButtonDblClk(unsigned keys, const TPoint& point) override;
  void EvRButtonDown(unsigned keys, const TPoint& point) override;
  void EvRButtonUp(unsigned keys, const TPoint& point) override;
  void EvMouseMove(unsigned keys, const TPoint& point) override;
  void EvCancelMode() override;
  void EvSize(unsigned sizeType, const TSize& size) override;
  void EvSetFocus(HWND lost) override;
  void EvKeyDown(unsigned key, unsigned repeatCount, unsigned flags) override;

 protected:
  char* path = nullptr;
  std::unique_ptr<TPrinter> printer;
  TEdcPalette* regpal = nullptr;
  std::unique_ptr<TPalette> palette;
  TEdcBlock* blocks = nullptr;
  TEdcBlock* selBlk = nullptr;
  TEdcBlock* openedBlk = nullptr;
  std::unique_ptr<TClientDC> blockDC;
  double scale = 1.0;
  int leftButton = 0;
  int rightButton = 0;
  int locked = 0;
  bool outside = false;
  long autoTime = 0;
  TPoint autoStep;
  int toolCalls = 0;  // the active tool's handlers running
  bool scrollPending = false;
  TPoint scrollPos;
  TPoint savedScroll;
  TEdcZoomPresets docZoom;
  TEdcZoomPresets blockZoom;
  int obsolete = 0;
  bool modified = false;
  TEdcDimension pageSize;
  TEdcMargins pageMargins;
  TEdcDimension printArea;

 private:
  void ToolCall(void (*call)(TEdcMouseTool&, TDC&, unsigned, const TPoint&), unsigned keys, const TPoint& point);
  void ForgetDocumentView();
  void UpdatePass(int level);  // the guarded pass of Update
};

// The registered document window (GetAppDocumentWin) as a document; asserts
// that the registered window is one.
TEdcDocument* GetAppDocument();

// The process clock in milliseconds (monotonic); tests may set it.
long EdcClockMs();
void EdcSetClockForTest(long (*clock)());
