// The head block of the report: the introduction's heading and text, exactly as
// tall as they are laid out.
#pragma once
#include "usr/framework/edcblock.h"
#include "usr/framework/edctext.h"

struct EmARTICLE;

class TArdArticleBlock : public TEdcBlock {
 public:
  EmARTICLE* article;  // not owned
  TEdcText headItem;
  TEdcText textItem;

  explicit TArdArticleBlock(EmARTICLE* aArticObj);
  void Measure(TDC& dc, TEdcDimension& size, double scale) override;
  void Paint(TDC& dc, const TRect& rect) override;
};
