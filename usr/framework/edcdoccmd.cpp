// The document window's commands: routing of commands and enable queries to
// the opened or selected block and then to the document's hooks, the document's
// own commands, the file commands with the save prompt and the close query, and
// opening PDF documents with the desktop's handler.
#include "usr/framework/edcdocument.h"

#include "lib/charstr.h"
#include "lib/exception.h"
#include "platform/application.h"
#include "platform/msgbox.h"
#include "platform/printer.h"
#include "platform/shell.h"
#include "usr/framework/edcfiledlg.h"
#include "usr/framework/edcres.h"
#include "usr/framework/edczoomdlg.h"

#include <cstdio>
#include <cstring>

namespace {

const char* ProgramTitle() {
  const TApplication* app = TApplication::Current();
  return app ? app->GetName() : "";
}

}  // namespace

// While the paint lock is held no command is taken, not even Exit, and false goes back to the
// window. Exit closes the window without asking any block. Other commands go first to the opened
// block, or to the selected one when none is opened; the document's own ProcessCommand sees only
// what that block left unhandled. Then Update(0) runs whatever level the command raised. An
// exception raised on the way is taken and reported, and the command counts as handled.
bool TEdcDocument::EvCommand(unsigned id, HWND, unsigned) {
  if (locked > 0) return false;
  if (id == CM_EDCEXIT) {
    CloseWindow(0);
    return true;
  }
  bool handled = false;
  CDE_ENTER(handled);
  CDE_TRY {
    TEdcBlock* target = openedBlk != nullptr ? openedBlk : selBlk;
    if (target != nullptr) {
      handled = target->ProcessCommand(int(id));
      CDE_CHECK;
    }
    if (!handled) {
      handled = ProcessCommand(int(id));
      CDE_CHECK;
    }
    Update(0);
    CDE_CHECK;
  }
  CDE_POINT;
  CDE_TREAT {
    handled = true;
    CdeTakeAndReport();
  }
  CDE_DONE;
  return handled;
}

// The queries follow the same order as EvCommand. A command that neither the block nor the
// document handled is shown unchecked. While the paint lock is held the enabler is left untouched.
void TEdcDocument::EvCommandEnable(TCommandEnabler& enabler) {
  if (locked > 0) return;
  if (enabler.GetId() == CM_EDCEXIT) {
    enabler.Enable(true);
    return;
  }
  if (TEdcBlock* target = openedBlk != nullptr ? openedBlk : selBlk) target->EnableCommand(enabler);
  if (!enabler.GetHandled()) EnableCommand(enabler);
  if (!enabler.GetHandled()) enabler.SetCheck(TCommandEnabler::Unchecked);
}

// Every framework command returns true even when it does nothing. Recalc or update without a
// document, or a block command while a block is opened, are swallowed here and never reach other
// handlers. Recalc and update only raise the level; the work is done by the update pass that
// EvCommand runs afterwards.
bool TEdcDocument::ProcessCommand(int id) {
  switch (id) {
    case CM_EDCNEW: NewDocument(); return true;
    case CM_EDCOPEN: OpenDocument(); return true;
    case CM_EDCCLOSE: CloseDocument(); return true;
    case CM_EDCSAVE: SaveDocument(); return true;
    case CM_EDCSAVEAS: SaveDocumentAs(); return true;
    case CM_EDCPRINT: PrintDocument(); return true;
    case CM_EDCZOOM: RunZoomDialog(); return true;
    case CM_EDCRECALC:
      if (path != nullptr) MarkObsolete(EDC_RECALC);
      return true;
    case CM_EDCUPDATE:
      if (path != nullptr) MarkObsolete(EDC_UPDATE);
      return true;
    case CM_EDCOPENBLOCK:
      if (openedBlk == nullptr) OpenBlock(selBlk);
      return true;
    case CM_EDCEDITBLOCK:
      if (openedBlk == nullptr) EditBlock(selBlk);
      return true;
    case CM_EDCENTERBLOCK:
      if (openedBlk == nullptr) EnterBlock(selBlk);
      return true;
    case CM_EDCCLOSEBLOCK: CloseBlock(); return true;
    default: return false;
  }
}

void TEdcDocument::EnableCommand(TCommandEnabler& enabler) {
  // A new, never saved document has the path "", so it counts as open here.
  const bool open = path != nullptr;
  switch (int(enabler.GetId())) {
    case CM_EDCNEW:
    case CM_EDCOPEN: enabler.Enable(true); break;
    case CM_EDCCLOSE:
    case CM_EDCSAVE:
    case CM_EDCSAVEAS:
    case CM_EDCZOOM:
    case CM_EDCRECALC:
    case CM_EDCUPDATE: enabler.Enable(open); break;
    case CM_EDCPRINT: enabler.Enable(open && blocks != nullptr && printer != nullptr); break;
    case CM_EDCOPENBLOCK:
    case CM_EDCEDITBLOCK:
    case CM_EDCENTERBLOCK: enabler.Enable(openedBlk == nullptr && selBlk != nullptr); break;
    case CM_EDCCLOSEBLOCK: enabler.Enable(openedBlk != nullptr); break;
    default: break;
  }
}

// ---- Files -----------------------------------------------------------------------------------

// After a failed new or open: a window without a document shows no scroll bars
// and is repainted empty.
void TEdcDocument::ForgetDocumentView() {
  // Only a window that really has no document afterwards is cleared; a failure after the path was
  // set leaves the view alone.
  if (path != nullptr) return;
  EnableScrollBar(SB_BOTH, ESB_DISABLE_BOTH);
  Invalidate(true);
}

// NewContent is asked with false before the current document is closed, and false ends the command
// with nothing changed. A path still set after CloseDocument means the save prompt was cancelled.
// Only then is NewContent called with true, and its true gives the new document the empty path "".
void TEdcDocument::NewDocument() {
  CDE_ENTER();
  CDE_TRY {
    bool go = NewContent(false);
    CDE_CHECK;
    if (!go) return;
    CloseDocument();
    CDE_CHECK;
    if (path != nullptr) return;
    go = NewContent(true);
    CDE_CHECK;
    if (!go) return;
    SetPath("");
    CDE_CHECK;
    UpdateCaption();
  }
  CDE_POINT;
  CDE_TREAT { ForgetDocumentView(); }
  CDE_DONE;
}

// The chosen name is copied, cut to 255 characters, before the close runs. The old document is
// closed first, and a cancelled prompt (path still set) ends the command before loading.
void TEdcDocument::OpenDocument() {
  CDE_ENTER();
  CDE_TRY {
    const char* chosen = FileDialog(this, FileTypeName(false), false);
    CDE_CHECK;
    if (chosen == nullptr) return;
    char copy[256];
    std::snprintf(copy, sizeof copy, "%s", chosen);
    CloseDocument();
    CDE_CHECK;
    if (path != nullptr) return;
    const bool loaded = LoadContent(copy);
    CDE_CHECK;
    if (loaded) {
      // The path is set only after a successful load; a failed load leaves the window without a
      // document.
      SetPath(copy);
      CDE_CHECK;
      UpdateCaption();
    }
  }
  CDE_POINT;
  CDE_TREAT { ForgetDocumentView(); }
  CDE_DONE;
}

void TEdcDocument::CloseDocument() {
  CDE_ENTER();
  CDE_TRY {
    if (path == nullptr) return;
    if (modified) {
      // Yes saves. For an untitled document (path "") this goes through Save As, and a cancelled
      // dialog leaves modified true, so the document stays open. No drops the changes. Cancel, or
      // closing the box, falls to default and keeps the document.
      switch (MessageBox(this, LoadResString(20204), ProgramTitle(), MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
        case IDYES:
          SaveDocument();
          CDE_CHECK;
          break;
        case IDNO: modified = false; break;
        default: break;
      }
    }
    if (modified) return;  // kept open: Cancel, or a save that did not happen
    SelectBlock(nullptr);
    CloseBlock();
    CDE_CHECK;
    CloseContent();
    CDE_CHECK;
    SetPath(nullptr);
    UpdateCaption();
    obsolete = EDC_LAYOUT;  // set, not raised: a pending recalculation goes with the content
    ScrollTo(TPoint(0, 0));
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

// With a null path nothing happens. The path "" sends the save to Save As. The modified flag is
// cleared only when SaveContent comes back without a failure.
void TEdcDocument::SaveDocument() {
  CDE_ENTER();
  CDE_TRY {
    if (path == nullptr) return;
    if (path[0] == 0) {
      SaveDocumentAs();
      CDE_CHECK;
      return;
    }
    SaveContent(path);
    CDE_CHECK;
    modified = false;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void TEdcDocument::SaveDocumentAs() {
  CDE_ENTER();
  CDE_TRY {
    if (path == nullptr) return;
    const char* chosen = FileDialog(this, FileTypeName(true), true);
    CDE_CHECK;
    if (chosen == nullptr) return;
    char copy[256];
    std::snprintf(copy, sizeof copy, "%s", chosen);
    // The new name is taken only once it holds the document: a failed write keeps
    // the earlier name, caption and modified flag.
    SaveContent(copy);
    CDE_CHECK;
    SetPath(copy);
    CDE_CHECK;
    UpdateCaption();
    modified = false;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void TEdcDocument::RunZoomDialog() {
  if (path == nullptr) return;
  // A block that is entered has its own zoom presets; otherwise the document's are used.
  TEdcZoomPresets& presets = openedBlk != nullptr ? blockZoom : docZoom;
  TEdcZoomDialog dialog(this);
  if (dialog.Execute(presets)) {
    // The document point at the view's corner stays there at the new scale.
    ScrollTo(GetScrollOrigin());
    // GetScrollOrigin is taken at 100 % and the pending scroll is multiplied by the new scale in
    // the update pass. The view's corner therefore stays on the same document point, for example
    // (200, 80) becomes (300, 120) at 150 %.
    MarkObsolete(EDC_LAYOUT);
  }
}

// The window may close only if the base class agrees and the close command actually removed the
// document. A cancelled save prompt leaves the path set, so the answer is false. An exception also
// gives false after it is reported.
bool TEdcDocument::CanClose() {
  if (locked > 0) return false;
  bool answer = false;
  CDE_ENTER(answer);
  CDE_TRY {
    if (!TWindow::CanClose()) return false;
    ProcessCommand(CM_EDCCLOSE);
    CDE_CHECK;
    answer = path == nullptr;
  }
  CDE_POINT;
  CDE_TREAT {
    answer = false;
    CdeTakeAndReport();
  }
  CDE_DONE;
  return answer;
}

void TEdcDocument::OpenPdfFile(TWindow* owner, const char* path) {
  if (path == nullptr) return;
  const char* dot = std::strrchr(path, '.');
  // Only the text after the last dot is checked, without regard to case: "a.PDF" opens, while
  // "a.pdf.txt" and a name without a dot are ignored silently.
  if (dot == nullptr || StrCompare(dot, ".pdf", STR_NOCASE) != 0) return;
  if (HasPdfHandler()) {
    ShellOpenDocument(path);
    return;
  }
  MessageBox(owner, LoadResString(20206), ".pdf", MB_OK | MB_ICONINFORMATION);
}
