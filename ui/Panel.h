// A window that holds other controls, painted as a filled area with optional
// bevels and a centred caption. As a tab stop it takes the keyboard focus and
// hands its keys to its handlers, for a panel whose contents the keyboard
// can work.
#pragma once

#include "ui/Label.h"
#include "ui/WinControl.h"

enum TPanelBevel { bvNone, bvLowered, bvRaised };

class TPanel : public TWinControl {
 public:
  explicit TPanel(std::string name);

  void SetBevelOuter(TPanelBevel bevel);

  // The keyboard focus arriving and leaving; the keys while it has it.
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;

 protected:
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void FillCreateParams(CreateParams& params) const override;
  bool EraseBackground(HDC) override { return true; }
  void PaintWindow(TCanvas& canvas) override;
  void BoundsChanged() override { Invalidate(); }
  void TextChanged() override;

 private:
  TPanelBevel bevelOuter_ = bvRaised;
  TPanelBevel bevelInner_ = bvNone;
  int bevelWidth_ = 1;
  int borderWidth_ = 0;
  TAlignment alignment_ = taCenter;
};
