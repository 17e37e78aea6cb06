// The key capture dialog: a borderless window that asks for a key.
#pragma once

#include "ui/Form.h"
#include "ui/Panel.h"

class TPickWinF : public TForm {
 public:
  TPickWinF();

  TPanel* Panel1 = nullptr;

  void FormKeyDown(TControl& sender, WORD& key, unsigned shift);
  void FormKeyUp(TControl& sender, WORD& key, unsigned shift);

 protected:
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

extern TPickWinF* PickWinF;
