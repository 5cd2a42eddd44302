/*
 * Manages a block's layers and tools in two singly linked lists, both filled at the head, with
 * each tool keeping an array of the layers it is bound to. Activating a layer lets go of the old
 * one and its tool, then gives the new layer the earliest-added tool bound to it and hands that
 * tool to the block. The changed flag makes the next Paint tell the active layer its tool id.
 * Commands go to the active layer first, then select a tool or layer with a matching id. While
 * suspended, activation, commands and enabling are ignored and the block has no tool.
 */
#include "usr/framework/edcspritemgr.h"

#include "lib/exception.h"
#include "platform/cmdenabler.h"
#include "usr/framework/edcblock.h"
#include "usr/framework/edcdocument.h"
#include "usr/framework/edcspritelayer.h"
#include "usr/framework/edcspritetool.h"

TEdcSpriteManager::TEdcSpriteManager(TEdcBlock* block) : blk(block) { CDE_ASSERT(blk != NULL); }

TEdcSpriteManager::~TEdcSpriteManager() = default;

void TEdcSpriteManager::Changed() {
  // Every activation change lands here; Paint consumes the flag, and the document is marked for
  // repaint so that Paint runs.
  changed = true;
  GetAppDocument()->MarkObsolete(EDC_PAINT);
}

void TEdcSpriteManager::AddLayer(TEdcSpriteLayer* ly) {
  CDE_ASSERT(ly != NULL);
  ly->nextLayer = layers;
  layers = ly;
}

void TEdcSpriteManager::AddTool(TEdcSpriteTool* tl) {
  CDE_ASSERT(tl != NULL);
  tl->next = tools;
  tools = tl;
}

void TEdcSpriteManager::BindTool(TEdcSpriteLayer* ly, TEdcSpriteTool* tl) {
  CDE_ASSERT(ly != NULL && tl != NULL);
  // Bindings live in a fixed array in the tool, at most EDC_TOOL_USINGMAX long; binding the same
  // layer twice adds a second entry.
  CDE_ASSERT(tl->useCount < EDC_TOOL_USINGMAX);
  tl->layers[tl->useCount++] = ly;
}

bool TEdcSpriteManager::IsBound(const TEdcSpriteLayer* ly, const TEdcSpriteTool* tl) {
  for (int i = 0; i < tl->useCount; ++i)
    if (tl->layers[i] == ly) return true;
  return false;
}

TEdcSpriteLayer* TEdcSpriteManager::FindLayer(int id) const {
  for (TEdcSpriteLayer* ly = layers; ly != nullptr; ly = ly->nextLayer)
    if (int(ly->GetId()) == id) return ly;
  return nullptr;
}

TEdcSpriteTool* TEdcSpriteManager::FindTool(int id) const {
  for (TEdcSpriteTool* tl = tools; tl != nullptr; tl = tl->next)
    if (int(tl->GetId()) == id) return tl;
  return nullptr;
}

bool TEdcSpriteManager::ActivateLayer(TEdcSpriteLayer* ly) {
  // The result tells whether ly ended up active. A suspended manager changes nothing. A layer
  // without EDC_LoACTIVABLE yields false after the old layer has been let go. Null leaves nothing
  // active and yields true.
  if (suspended || ly == lyActive) return ly == lyActive;
  if (lyActive != nullptr) {
    // The block loses the tool first, then the tool loses its layer, then the layer loses its
    // active state.
    blk->SetTool(nullptr);
    if (tlActive != nullptr) {
      tlActive->SetLayer(nullptr);
      tlActive = nullptr;
    }
    lyActive->SetActive(false);
    lyActive = nullptr;
  }
  if (ly != nullptr && (ly->GetOptions() & EDC_LoACTIVABLE)) {
    ly->SetActive(true);
    lyActive = ly;
    // The last bound tool of the list is the first one added.
    TEdcSpriteTool* found = nullptr;
    for (TEdcSpriteTool* tl = tools; tl != nullptr; tl = tl->next)
      if (IsBound(ly, tl)) found = tl;
    if (found != nullptr) {
      found->SetLayer(ly);
      blk->SetTool(found);
      CDE_ASSERT(tlActive == NULL);
      tlActive = found;
    }
  }
  Changed();
  return ly == lyActive;
}

bool TEdcSpriteManager::ActivateTool(TEdcSpriteTool* tl) {
  // A tool not bound to the active layer, or offered with no active layer, is refused: nothing
  // changes and false is returned.
  if (suspended || tl == tlActive) return tl == tlActive;
  if (tl == nullptr) {
    blk->SetTool(nullptr);
    if (tlActive != nullptr) tlActive->SetLayer(nullptr);
    tlActive = nullptr;
  } else if (lyActive != nullptr && IsBound(lyActive, tl)) {
    tl->SetLayer(lyActive);
    blk->SetTool(tl);
    if (tlActive != nullptr) tlActive->SetLayer(nullptr);
    tlActive = tl;
  }
  Changed();
  return tl == tlActive;
}

void TEdcSpriteManager::Reload(bool partial) {
  CDE_ENTER();
  CDE_TRY {
    for (TEdcSpriteLayer* ly = layers; ly != nullptr; ly = ly->nextLayer) {
      ly->Reload(partial ? 1 : 0);
      CDE_CHECK;
    }
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

// A layer whose options lost EDC_LoACTIVABLE since it was activated is deactivated before the
// layers update.
void TEdcSpriteManager::Update(TDC& dc) {
  CDE_ENTER();
  CDE_TRY {
    if (lyActive != nullptr && !(lyActive->GetOptions() & EDC_LoACTIVABLE)) ActivateLayer(nullptr);
    for (TEdcSpriteLayer* ly = layers; ly != nullptr; ly = ly->nextLayer) {
      ly->Update(&dc);
      CDE_CHECK;
    }
    Changed();
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

// Painting never leaves an exception behind: a layer that fails is reported and
// the manager suspended (it keeps its active layer and tool), as when telling
// the active layer its tool fails. The report comes after the repair, with the
// manager already suspended, so that a repaint while the message is up finds no
// repair in progress; a failure during that repaint is not reported again.
// While suspended the active layer is not told the tool it no longer has.
void TEdcSpriteManager::Paint(TDC& dc, const TRect&) {
  // Inactive layers flagged EDC_LoSHOWN are painted first and the active layer last, so it lies on
  // top.
  bool failed = false;
  CDE_ENTER();
  CDE_TRY {
    for (TEdcSpriteLayer* ly = layers; ly != nullptr; ly = ly->nextLayer)
      if (ly != lyActive && (ly->GetOptions() & EDC_LoSHOWN)) {
        ly->Paint(&dc);
        CDE_CHECK;
      }
    if (lyActive != nullptr) {
      if (changed && !suspended) {
        // The tool id reaches the layer here, only after a change; 0 means no tool.
        lyActive->SetTool(tlActive != nullptr ? int(tlActive->GetId()) : 0);
        CDE_CHECK;
        changed = false;
      }
      lyActive->Paint(&dc);
      CDE_CHECK;
    }
  }
  CDE_POINT;
  CDE_TREAT {
    Suspend(false);
    failed = true;
  }
  CDE_DONE;
  if (!failed) return;
  if (reporting) {
    CdeTake();
    return;
  }
  reporting = true;
  CdeTakeAndReport();
  reporting = false;
}

void TEdcSpriteManager::Print(TDC& dc, const TRect&) {
  CDE_ENTER();
  CDE_TRY {
    for (TEdcSpriteLayer* ly = layers; ly != nullptr; ly = ly->nextLayer)
      if (ly->GetOptions() & EDC_LoPRINTED) {
        ly->Print(&dc);
        CDE_CHECK;
      }
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

bool TEdcSpriteManager::ProcessCommand(int id) {
  // Lookup order is the active layer's own commands, then tool ids, then layer ids; a tool command
  // counts as handled even when the tool cannot serve the active layer.
  if (suspended) return false;
  bool handled = false;
  CDE_ENTER(handled);
  CDE_TRY {
    if (lyActive != nullptr) {
      handled = lyActive->ProcessCommand(unsigned(id));
      CDE_CHECK;
      if (handled) return true;
    }
    if (TEdcSpriteTool* tl = FindTool(id)) {
      ActivateTool(tl);
      handled = true;
    } else if (TEdcSpriteLayer* ly = FindLayer(id)) {
      ActivateLayer(ly);
      handled = true;
    }
  }
  CDE_POINT;
  CDE_NOREPAIR;
  return handled;
}

void TEdcSpriteManager::CommandEnable(TCommandEnabler& enabler) {
  if (suspended) return;
  if (lyActive != nullptr) lyActive->CommandEnable(enabler);
  // A command the active layer handled is left alone. Otherwise a tool command is enabled when it
  // is bound to the active layer and checked when it is active.
  if (enabler.GetHandled()) return;
  const int id = int(enabler.GetId());
  if (TEdcSpriteTool* tl = FindTool(id)) {
    enabler.Enable(lyActive != nullptr && IsBound(lyActive, tl));
    enabler.SetCheck(tl == tlActive ? TCommandEnabler::Checked : TCommandEnabler::Unchecked);
  } else if (TEdcSpriteLayer* ly = FindLayer(id)) {
    enabler.Enable((ly->GetOptions() & EDC_LoACTIVABLE) != 0);
    enabler.SetCheck(ly == lyActive ? TCommandEnabler::Checked : TCommandEnabler::Unchecked);
  }
}

void TEdcSpriteManager::Suspend(bool forget) {
  // A second Suspend does nothing, even with forget set.
  if (suspended) return;
  suspended = true;
  blk->SetTool(nullptr);
  if (lyActive != nullptr) lyActive->SetActive(false);
  if (forget) {
    lyActive = nullptr;
    if (tlActive != nullptr) tlActive->SetLayer(nullptr);
    tlActive = nullptr;
  }
}

void TEdcSpriteManager::Resume(bool reset) {
  CDE_ENTER();
  CDE_TRY {
    if (suspended) {
      suspended = false;
      if (lyActive != nullptr) lyActive->SetActive(true);
      blk->SetTool(tlActive);
      Changed();
    }
    if (!reset) return;
    TEdcSpriteLayer* first = nullptr;
    for (TEdcSpriteLayer* ly = layers; ly != nullptr; ly = ly->nextLayer) {
      ly->Reset();
      CDE_CHECK;
      // AddLayer prepends, so the last activatable layer met in the walk is the earliest added.
      if (ly->GetOptions() & EDC_LoACTIVABLE) first = ly;
    }
    ActivateLayer(first);
    if (lyActive != nullptr) {
      // The tool is chosen again here because ActivateLayer returns early when the layer was
      // already active.
      TEdcSpriteTool* found = nullptr;
      for (TEdcSpriteTool* tl = tools; tl != nullptr; tl = tl->next)
        if (IsBound(lyActive, tl)) found = tl;
      ActivateTool(found);
    } else {
      ActivateTool(nullptr);
    }
  }
  CDE_POINT;
  CDE_NOREPAIR;
}
