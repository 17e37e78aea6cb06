// The platform's combo box with an editable text field and a drop-down list.
#pragma once

#include <string>
#include <vector>

#include "ui/WinControl.h"

class TComboBox : public TWinControl {
 public:
  explicit TComboBox(std::string name);

  void SetItems(const std::vector<std::string>& items);
  int ItemCount() const;
  void SetItemHeight(int height);
  // The selected item, -1 for none.
  int ItemIndex() const;
  // Selects an item from code; runs no handler.
  void SetItemIndex(int index);
  std::string Text() const;

  // Runs after the user picked an item (after OnClick) and after every edit.
  TNotifyEvent OnChange;

 protected:
  void FillCreateParams(CreateParams& params) const override;
  void Command(WORD code) override;
  int WindowHeight() const override;

 private:
  void SelectTypedItem();

  int itemHeight_ = 16;
};
