#include "launcher/Unit2.h"

#include "ui/StoredLayout.h"

TPickWinF* PickWinF = nullptr;

TPickWinF::TPickWinF() : TForm("PickWinF", "TPickWinF") {
  ReadLayout([this](TLayoutReader& r) {
    r.Window(*this)
        .BorderStyle(bsNone)
        .Caption("PickWinF")
        .ClientSize(297, 80)
        .Position(poScreenCenter)
        .Color(clBtnFace)
        .Font("Tahoma", -11)
        .OnShow([this](TControl& sender) { FormShow(sender); })
        .OnKeyDown([this](TControl& sender, WORD& key, unsigned shift) { FormKeyDown(sender, key, shift); })
        .OnKeyUp([this](TControl& sender, WORD& key, unsigned shift) { FormKeyUp(sender, key, shift); })
        .PixelsPerInch(96)
        .TextHeight(13);
    r.Add(Panel1, "Panel1", *this).Bounds(0, 0, 297, 80).Align(alClient).Caption("Press a Key for the control....");
  });
}

void TPickWinF::FormShow(TControl&) { pressedKey_ = 0; }

// The capture takes a whole key press: the first key that goes down, plain
// or system (F10, Alt), is the one captured, and its release ends the modal
// loop with its virtual-key code. Its repeats and its release stay here, so
// none of them reaches the window below once the dialog has closed. Every
// key is taken, so that Alt+F4 or a released Alt cannot close the dialog.
void TPickWinF::FormKeyDown(TControl&, WORD& key, unsigned) {
  if (pressedKey_ == 0) pressedKey_ = key;
  key = 0;
}

void TPickWinF::FormKeyUp(TControl&, WORD& key, unsigned) {
  if (key == pressedKey_) SetModalResult(key);
  key = 0;
}
