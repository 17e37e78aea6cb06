// The main window.
#pragma once

#include "ui/Form.h"

class TForm1 : public TCustomForm {
 public:
  TForm1();
};

extern TForm1* Form1;
