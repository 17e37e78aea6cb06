#include "launcher/Unit2.h"

#include "ui/Application.h"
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
        .OnKeyUp([this](TControl& sender, WORD& key, unsigned shift) { FormKeyUp(sender, key, shift); })
        .PixelsPerInch(96)
        .TextHeight(13);
    r.Add(Panel1, "Panel1", *this).Bounds(0, 0, 297, 80).Align(alClient).Caption("Press a Key for the control....");
  });
}

// The first key that goes down here, plain or system (F10, Alt), ends the
// modal loop with its virtual-key code. The rest of that key press (its
// repeats, its release) is swallowed, so none of it reaches the window
// below once the dialog has closed. Every key is taken, so that Alt+F4 or a
// released Alt cannot close the dialog.
void TPickWinF::FormKeyDown(TControl&, WORD& key, unsigned) {
  SetModalResult(key);
  Application->SwallowKeyRest(key);
  key = 0;
}

void TPickWinF::FormKeyUp(TControl&, WORD& key, unsigned) { key = 0; }

// A key that was already down when it reached the dialog went down
// elsewhere (the Enter that opened the dialog, a key held before it): its
// repeats are not the player's answer.
LRESULT TPickWinF::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  constexpr LPARAM kKeyWasDown = 1 << 30;
  if ((message == WM_KEYDOWN || message == WM_SYSKEYDOWN) && (lParam & kKeyWasDown)) return 0;
  return TForm::WndProc(message, wParam, lParam);
}
