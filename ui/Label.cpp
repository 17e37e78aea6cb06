/*
 * A windowless text control that draws its caption with the platform's text drawing. It measures
 * the same text with DT_CALCRECT, both to size itself under AutoSize and to place the text under a
 * centre or bottom layout. Setters store their value and repaint. Those that change the text's
 * extent also re-measure through AdjustBounds, which is skipped while loading and runs once Loaded
 * is called.
 */
#include "ui/Label.h"

#include "ui/Handles.h"

namespace {

// Indexed by TAlignment, in its order: left, right, centred.
constexpr UINT kAlignments[] = {DT_LEFT, DT_RIGHT, DT_CENTER};

}  // namespace

TLabel::TLabel(std::string name) : TGraphicControl(std::move(name)) {
  controlStyle_ |= csOpaque;
  width_ = 65;
  height_ = 17;
}

void TLabel::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  AdjustBounds();
}

void TLabel::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  Invalidate();
}

void TLabel::SetLayout(TTextLayout layout) {
  layout_ = layout;
  Invalidate();
}

void TLabel::SetTransparent(bool transparent) {
  if (transparent) {
    controlStyle_ &= ~csOpaque;
  } else {
    controlStyle_ |= csOpaque;
  }
  Invalidate();
}

void TLabel::SetWordWrap(bool wordWrap) {
  wordWrap_ = wordWrap;
  AdjustBounds();
  Invalidate();
}

void TLabel::SetShowAccelChar(bool showAccelChar) {
  showAccelChar_ = showAccelChar;
  Invalidate();
}

void TLabel::Loaded() {
  TGraphicControl::Loaded();
  AdjustBounds();
}

void TLabel::TextChanged() {
  Invalidate();
  AdjustBounds();
}

void TLabel::FontChanged() {
  Invalidate();
  AdjustBounds();
}

void TLabel::DoDrawText(TCanvas& canvas, RECT& rect, UINT flags) const {
  std::string text = Caption();
  // An empty label measures one line high.
  if ((flags & DT_CALCRECT) && (text.empty() || (showAccelChar_ && text == "&"))) text += ' ';
  if (!showAccelChar_) flags |= DT_NOPREFIX;
  canvas.SetFont(Font());
  if (Enabled() || (flags & DT_CALCRECT)) {
    canvas.DrawText(text, rect, flags);
    return;
  }
  // Disabled text is drawn embossed: first a highlight copy one pixel down and to the right, then
  // a shadow copy at the original place. The rectangle is moved back so the caller gets it
  // unchanged.
  OffsetRect(&rect, 1, 1);
  canvas.SetTextColor(clBtnHighlight);
  canvas.DrawText(text, rect, flags);
  OffsetRect(&rect, -1, -1);
  canvas.SetTextColor(clBtnShadow);
  canvas.DrawText(text, rect, flags);
}

void TLabel::Paint(TCanvas& canvas) {
  if (!Transparent()) {
    canvas.Brush.SetColor(Color());
    canvas.FillRect(ClientRect());
  }
  canvas.Brush.SetStyle(bsClear);
  RECT rect = ClientRect();
  const UINT flags = DT_EXPANDTABS | (wordWrap_ ? DT_WORDBREAK : 0) | kAlignments[alignment_];
  if (layout_ != tlTop) {
    RECT measured = rect;
    DoDrawText(canvas, measured, flags | DT_CALCRECT);
    // Example: for a label 40 pixels high whose text measures 16 high, space is 24, so the text
    // moves down 24 for tlBottom and 12 for tlCenter.
    const int space = Height() - measured.bottom;
    OffsetRect(&rect, 0, layout_ == tlBottom ? space : space / 2);
  }
  DoDrawText(canvas, rect, flags);
  if (focusMark_) {
    const RECT client = ClientRect();
    DrawFocusRect(canvas.Handle(), &client);
  }
}

void TLabel::SetFocusMark(bool focusMark) {
  if (focusMark == focusMark_) return;
  focusMark_ = focusMark;
  Invalidate();
}

void TLabel::AdjustBounds() {
  if (Loading() || !autoSize_) return;
  WindowDC screen;
  TCanvas canvas(screen.Get());
  RECT rect = ClientRect();
  DoDrawText(canvas, rect, DT_EXPANDTABS | DT_CALCRECT | (wordWrap_ ? DT_WORDBREAK : 0));
  int left = Left();
  // Under right alignment the right edge stays put: left 10, width 65 and a measured width of 40
  // give left 35, still ending at 75.
  if (alignment_ == taRightJustify) left += Width() - rect.right;
  SetBounds(left, Top(), rect.right, rect.bottom);
}
