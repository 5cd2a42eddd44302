// The sprite manager of an editable block: knows the block's sprite layers and
// mouse tools, keeps at most one active layer and one active tool (a tool serves
// only the layers it is bound to), switches them on commands, and passes
// painting, printing, reloading, commands and command enabling to the layers.
// It owns neither layers nor tools; the block creates and deletes them.
#pragma once
#include "platform/wintypes.h"

class TDC;
class TCommandEnabler;
class TEdcBlock;
class TEdcSpriteLayer;
class TEdcSpriteTool;

class TEdcSpriteManager {
 public:
  explicit TEdcSpriteManager(TEdcBlock* block);
  TEdcSpriteManager(const TEdcSpriteManager&) = delete;
  TEdcSpriteManager& operator=(const TEdcSpriteManager&) = delete;
  virtual ~TEdcSpriteManager();

  // Level-3 flag: true for update level 3, false for level 4.
  virtual void Reload(bool partial);
  virtual void Update(TDC& dc);
  virtual void Paint(TDC& dc, const TRect& rect);
  virtual void Print(TDC& dc, const TRect& rect);
  virtual bool ProcessCommand(int id);
  virtual void CommandEnable(TCommandEnabler& enabler);

  void AddLayer(TEdcSpriteLayer* ly);  // at the head of the list
  void AddTool(TEdcSpriteTool* tl);    // at the head of the list
  void BindTool(TEdcSpriteLayer* ly, TEdcSpriteTool* tl);
  bool ActivateLayer(TEdcSpriteLayer* ly);
  bool ActivateTool(TEdcSpriteTool* tl);
  TEdcSpriteLayer* FindLayer(int id) const;
  TEdcSpriteTool* FindTool(int id) const;
  static bool IsBound(const TEdcSpriteLayer* ly, const TEdcSpriteTool* tl);
  // Suspended while the block is closed; forget drops the active layer and tool.
  void Suspend(bool forget);
  // Resumed when the block opens; reset starts from the first activatable layer.
  void Resume(bool reset);

  TEdcSpriteLayer* GetActiveLayer() const { return lyActive; }
  TEdcSpriteTool* GetActiveTool() const { return tlActive; }
  bool IsSuspended() const { return suspended; }

 protected:
  TEdcSpriteLayer* layers = nullptr;
  TEdcSpriteLayer* lyActive = nullptr;
  TEdcSpriteTool* tools = nullptr;
  TEdcSpriteTool* tlActive = nullptr;
  TEdcBlock* blk;
  bool changed = false;
  bool suspended = true;
  bool reporting = false;  // a paint failure's message is up

 private:
  void Changed();
};
