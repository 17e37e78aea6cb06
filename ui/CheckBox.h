// The platform's check box. Its checked state changes by a click or from
// code; either way the change runs OnClick, as a user's click does.
#pragma once

#include "ui/WinControl.h"

class TCheckBox : public TWinControl {
 public:
  explicit TCheckBox(std::string name);

  bool Checked() const { return checked_; }
  // Setting a different state updates the box and then runs OnClick;
  // setting the same state does nothing.
  void SetChecked(bool checked);

  void Loaded() override;

 protected:
  void FillCreateParams(CreateParams& params) const override;
  void Command(WORD code) override;

 private:
  bool checked_ = false;
};
