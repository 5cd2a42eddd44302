/*
 * Sets each drawing tool's cursor at construction and reaches the plan axes through the tool's
 * layer, asserting a layer is set and treating it as a drawing layer.
 */
#include "usr/framework/edcdrawtool.h"

#include "lib/exception.h"
#include "usr/framework/edcdrawlayer.h"

TEdcDrawTool::TEdcDrawTool(std::uint32_t aId, unsigned cursorId) : TEdcSpriteTool(aId, nullptr) {
  SetToolCursor(cursorId);
}

TEdcDrawLayer* TEdcDrawTool::GetDrawLayer() const {
  CDE_ASSERT(layer != NULL);
  return static_cast<TEdcDrawLayer*>(layer);
}

TEdcAxes& TEdcDrawTool::GetAxes() const { return *GetDrawLayer()->GetAxes(); }
