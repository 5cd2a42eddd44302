// The base of the drawing tools other than the selector: a sprite tool with a
// cursor and the plan axes of its drawing layer.
#pragma once
#include "usr/framework/edcspritetool.h"
#include "usr/framework/edctoolcursor.h"

class TEdcAxes;
class TEdcDrawLayer;

class TEdcDrawTool : public TEdcSpriteTool {
 public:
  TEdcDrawTool(std::uint32_t aId, unsigned cursorId);

  void SetToolCursor(unsigned cursorId) { cursor.Set(cursorId); }
  void Activate(bool on) override { cursor.Activate(on); }
  HCURSOR GetCursor() const { return cursor.Get(); }

  // The axes of the tool's layer, which must be a drawing layer.
  TEdcAxes& GetAxes() const;
  TEdcDrawLayer* GetDrawLayer() const;

 protected:
  ~TEdcDrawTool() = default;

 private:
  TEdcToolCursor cursor;
};
