// A picture without a window of its own, drawn by its parent. It owns its
// picture holder and sizes itself after every change of the picture.
#pragma once

#include "ui/Control.h"
#include "ui/Picture.h"

class TImage : public TGraphicControl {
 public:
  explicit TImage(std::string name);

  TPicture& Picture() { return picture_; }
  const TPicture& Picture() const { return picture_; }

  bool Stretch() const { return stretch_; }
  void SetStretch(bool stretch);
  // While set, the bounds keep the picture's width (unless the alignment
  // gives the width) and height (unless the alignment gives the height).
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);
  bool Center() const { return center_; }
  void SetCenter(bool center);
  // Handed to the graphic; a PNG picture is transparent whatever is set.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);

  void SetBounds(int left, int top, int width, int height) override;
  void Invalidate() override;

  // Where the picture is drawn, in the control's client coordinates:
  // stretched over the client area, centred, or at the top-left corner at
  // its own size.
  RECT DestRect() const;
  // Lets the graphic draw itself into DestRect; with no graphic nothing is
  // drawn and the parent shows through. A failure of the drawing propagates.
  void Paint(TCanvas& canvas) override;

 private:
  void PictureChanged();

  TPicture picture_;
  bool stretch_ = false;
  bool autoSize_ = false;
  bool center_ = false;
  bool transparent_ = false;
  bool drawing_ = false;
};
