// A sunken or raised box, or a spacer that only takes its place in the
// alignment and draws nothing.
#pragma once

#include "ui/Control.h"

enum TBevelShape { bsBox, bsSpacer };
enum TBevelStyle { bsLowered, bsRaised };

class TBevel : public TGraphicControl {
 public:
  explicit TBevel(std::string name);

  void SetShape(TBevelShape shape);
  void Paint(TCanvas& canvas) override;

 private:
  TBevelShape shape_ = bsBox;
  TBevelStyle style_ = bsLowered;
};
