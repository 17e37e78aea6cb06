#include "launcher/Unit1.h"

TForm1* Form1 = nullptr;

namespace {

TCustomForm::Style MainWindowStyle() {
  TCustomForm::Style style;
  style.caption = " .:: Kestrane Launcher ::.";
  style.clientWidth = 872;
  style.clientHeight = 658;
  // Single border, not resizable, system menu and close box only.
  style.style = WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  return style;
}

}  // namespace

TForm1::TForm1() : TCustomForm(MainWindowStyle()) {}
