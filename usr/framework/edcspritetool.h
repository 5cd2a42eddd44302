// A mouse tool with an id that works on one layer at a time; the block's sprite
// manager binds it to the layers it may serve and chains it into its tool list.
#pragma once
#include "usr/framework/edcmousetool.h"

#include <cstdint>

class TEdcSpriteLayer;

enum : int { EDC_TOOL_USINGMAX = 50 };

class TEdcSpriteTool : public TEdcMouseTool {
 public:
  // aId is the command that activates the tool; never 0.
  TEdcSpriteTool(std::uint32_t aId, TEdcSpriteLayer* aLayer);

  void SetLayer(TEdcSpriteLayer* aLayer) { layer = aLayer; }
  TEdcSpriteLayer* GetLayer() const { return layer; }
  std::uint32_t GetId() const { return id; }

  // Maintained by the sprite manager: the layers the tool may serve and the
  // next tool of its list.
  TEdcSpriteLayer* layer = nullptr;  // null while the tool is not active
  std::uint32_t id = 0;
  std::int32_t useCount = 0;
  TEdcSpriteLayer* layers[EDC_TOOL_USINGMAX] = {};
  TEdcSpriteTool* next = nullptr;

 protected:
  ~TEdcSpriteTool() = default;
};
