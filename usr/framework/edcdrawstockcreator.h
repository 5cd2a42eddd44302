// The stock creator: a click makes one object centred on the click point; a
// drag makes as many objects as the user asks for in the alignment dialog and
// lines them up along the dragged segment. The layer builds the objects.
#pragma once
#include "usr/framework/edcdrawaligner.h"

class TEdcDrawStockCreator : public TEdcDrawAligner {
 public:
  TEdcDrawStockCreator(std::uint32_t aId, unsigned cursorId, unsigned aReturnCommand);

  void RButtonUp(TDC& dc, unsigned keys, const TPoint& point) override;
  void Activate(bool on) override;
  // Always true: the release posts the return command when there is one.
  bool Execute() override;

  void* GetParams() const { return params; }

 private:
  void* params = nullptr;  // the layer's creation parameters while active
};
