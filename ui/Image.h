// A picture without a window of its own, drawn by its parent. It carries
// the picture's display settings; the picture itself and its drawing join it
// with the picture classes.
#pragma once

#include "ui/Control.h"

class TImage : public TGraphicControl {
 public:
  explicit TImage(std::string name);

  bool Stretch() const { return stretch_; }
  void SetStretch(bool stretch);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize) { autoSize_ = autoSize; }
  bool Center() const { return center_; }
  void SetCenter(bool center);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);

  // With no picture nothing is drawn and the parent shows through.
  void Paint(TCanvas&) override {}

 private:
  bool stretch_ = false;
  bool autoSize_ = false;
  bool center_ = false;
  bool transparent_ = false;
};
