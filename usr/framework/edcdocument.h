// The document window: the client window of the main frame that shows and edits
// one document. Changes never redraw or lay out by themselves; they raise the
// window's pending update level, and one update pass later does the work.
#pragma once
#include "platform/window.h"

// Update levels, each including the ones below it.
enum : int {
  EDC_PAINT = 1,   // repaint
  EDC_LAYOUT = 2,  // paginate again
  EDC_RECALC = 3,  // rebuild the content, then as EDC_LAYOUT
  EDC_UPDATE = 4,  // also recompute, then as EDC_LAYOUT
};

class TEdcDocument : public TWindow {
 public:
  explicit TEdcDocument(TWindow* parent = nullptr);
  ~TEdcDocument() override;

  // Raises the pending update level to level; a lower level changes nothing.
  void MarkObsolete(int level);
  // Whether the pending update level is at least level.
  bool IsObsolete(int level) const;

 protected:
  int obsolete = 0;
};

// The registered document window (GetAppDocumentWin) as a document; asserts
// that the registered window is one.
TEdcDocument* GetAppDocument();
