// The tool-tip window: a pop-up with a one-pixel raised frame that shows one
// hint text, never takes the activation and lets the mouse through.
#pragma once

#include <string>

#include "ui/WinControl.h"

class THintWindow : public TWinControl {
 public:
  THintWindow();

  // The window rectangle that a text needs, at the screen origin.
  RECT CalcHintRect(const std::string& text);
  // Shows the text in `rect` (screen coordinates), kept on the desktop.
  void ActivateHint(RECT rect, const std::string& text);
  void ReleaseHandle();
  bool Showing() const;

 protected:
  void FillCreateParams(CreateParams& params) const override;
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PaintWindow(TCanvas& canvas) override;
};
