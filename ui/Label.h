// A text without a window of its own, painted by its parent.
#pragma once

#include "ui/Control.h"

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout { tlTop, tlCenter, tlBottom };

class TLabel : public TGraphicControl {
 public:
  explicit TLabel(std::string name);

  void SetAutoSize(bool autoSize);
  void SetAlignment(TAlignment alignment);
  void SetLayout(TTextLayout layout);
  void SetTransparent(bool transparent);
  bool Transparent() const { return !(controlStyle_ & csOpaque); }
  void SetWordWrap(bool wordWrap);
  void SetShowAccelChar(bool showAccelChar);
  // The keyboard's focus rectangle around the label, for a window that lets
  // the keyboard choose among its labels; drawn over the text.
  bool FocusMark() const { return focusMark_; }
  void SetFocusMark(bool focusMark);

  void Loaded() override;
  void Paint(TCanvas& canvas) override;

 protected:
  void TextChanged() override;
  void FontChanged() override;

 private:
  void DoDrawText(TCanvas& canvas, RECT& rect, UINT flags) const;
  // With AutoSize, sizes the label to its text.
  void AdjustBounds();

  bool autoSize_ = true;
  TAlignment alignment_ = taLeftJustify;
  TTextLayout layout_ = tlTop;
  bool wordWrap_ = false;
  bool showAccelChar_ = true;
  bool focusMark_ = false;
};
