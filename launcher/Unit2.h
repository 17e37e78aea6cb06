// The key capture dialog: a borderless window that asks for a key.
#pragma once

#include "ui/Form.h"
#include "ui/Panel.h"

class TPickWinF : public TForm {
 public:
  TPickWinF();

  TPanel* Panel1 = nullptr;

  void FormShow(TControl& sender);
  void FormKeyDown(TControl& sender, WORD& key, unsigned shift);
  void FormKeyUp(TControl& sender, WORD& key, unsigned shift);

 private:
  // The key whose press is being captured; 0 until one goes down.
  WORD pressedKey_ = 0;
};

extern TPickWinF* PickWinF;
