/*
 * Stores the layer and the command id of a sprite tool, and asserts that the id is not 0.
 */
#include "usr/framework/edcspritetool.h"

#include "lib/exception.h"

TEdcSpriteTool::TEdcSpriteTool(std::uint32_t aId, TEdcSpriteLayer* aLayer) : layer(aLayer), id(aId) {
  CDE_ASSERT(aId != 0);
}
