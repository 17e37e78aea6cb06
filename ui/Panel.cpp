/*
 * Paints a windowed container itself: bevel and border layers, a fill in its own colour and an
 * optional caption. Focus changes and keys reach the panel's handlers before the base window
 * procedure sees them.
 */
#include "ui/Panel.h"

namespace {

// Indexed by alignment_, so the entries must follow the order of TAlignment's values.
constexpr UINT kAlignments[] = {DT_LEFT, DT_RIGHT, DT_CENTER};

void DrawBevel(TCanvas& canvas, RECT& rect, TPanelBevel bevel, int width) {
  if (bevel == bvNone) return;
  const bool raised = bevel == bvRaised;
  canvas.Frame3D(rect, raised ? clBtnHighlight : clBtnShadow, raised ? clBtnShadow : clBtnHighlight, width);
}

}  // namespace

TPanel::TPanel(std::string name) : TWinControl(std::move(name)) {
  // Opaque because the panel fills all of its area, so its parent need not erase behind it.
  controlStyle_ |= csOpaque;
  width_ = 185;
  height_ = 41;
  SetColor(clBtnFace);
}

void TPanel::FillCreateParams(CreateParams& params) const { params.className = "TPanel"; }

void TPanel::SetBevelOuter(TPanelBevel bevel) {
  bevelOuter_ = bevel;
  Invalidate();
}

LRESULT TPanel::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      if (const TNotifyEvent& handler = message == WM_SETFOCUS ? OnEnter : OnExit) handler(*this);
      break;
    case WM_KEYDOWN:
    case WM_KEYUP:
      if (KeyTaken(message == WM_KEYDOWN ? OnKeyDown : OnKeyUp, *this, wParam)) return 0;
      break;
    default:
      break;
  }
  return TWinControl::WndProc(message, wParam, lParam);
}

void TPanel::TextChanged() {
  TWinControl::TextChanged();
  Invalidate();
}

// One rect passes through every layer in turn: the outer bevel, a border in the panel's own
// colour, the inner bevel, then the fill.
void TPanel::PaintWindow(TCanvas& canvas) {
  RECT rect = ClientRect();
  DrawBevel(canvas, rect, bevelOuter_, bevelWidth_);
  canvas.Frame3D(rect, Color(), Color(), borderWidth_);
  DrawBevel(canvas, rect, bevelInner_, bevelWidth_);
  canvas.Brush.SetColor(Color());
  canvas.FillRect(rect);
  if (Caption().empty()) return;
  canvas.SetFont(Font());
  canvas.Brush.SetStyle(bsClear);
  // The caption sits in a band as high as a "W", centred vertically.
  const SIZE letter = canvas.TextExtent("W");
  // Example: a client rect from 0 to 41 and a letter 16 high give a caption band from 12 to 28.
  rect.top = (rect.top + rect.bottom - letter.cy) / 2;
  rect.bottom = rect.top + letter.cy;
  canvas.DrawText(Caption(), rect, DT_EXPANDTABS | DT_VCENTER | kAlignments[alignment_]);
}
