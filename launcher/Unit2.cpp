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
        .OnKeyDown([this](TControl& sender, WORD& key, unsigned shift) { FormKeyDown(sender, key, shift); })
        .PixelsPerInch(96)
        .TextHeight(13);
    r.Add(Panel1, "Panel1", *this).Bounds(0, 0, 297, 80).Align(alClient).Caption("Press a Key for the control....");
  });
}

// The first key that reaches the window, plain or system (F10, Alt), ends
// the modal loop with its virtual-key code.
void TPickWinF::FormKeyDown(TControl&, WORD& key, unsigned) { SetModalResult(key); }
