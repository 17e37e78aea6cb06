// The platform's push button; a click (mouse, Space, Enter) runs OnClick.
#pragma once

#include "ui/WinControl.h"

class TButton : public TWinControl {
 public:
  explicit TButton(std::string name);

 protected:
  void FillCreateParams(CreateParams& params) const override;
  void Command(WORD code) override;
};
