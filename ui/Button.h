// The platform's push button; a click (mouse, Space, Enter while it has the
// focus) runs OnClick.
// A button with a modal result ends its form's modal loop with it; the form
// clicks its default button on Enter and its cancel button on Escape.
#pragma once

#include "ui/Form.h"
#include "ui/WinControl.h"

class TButton : public TWinControl {
 public:
  explicit TButton(std::string name);

  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult result) { modalResult_ = result; }
  bool Default() const { return default_; }
  void SetDefault(bool isDefault);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool cancel) { cancel_ = cancel; }

  void Click() override;
  // Enter, without Shift, Ctrl or Alt, presses the focused button.
  bool DialogKey(WPARAM key) override;

 protected:
  void FillCreateParams(CreateParams& params) const override;
  void Command(WORD code) override;
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // Drawn as the default button or as an ordinary one.
  void DrawAsDefault(bool asDefault);

  TModalResult modalResult_ = mrNone;
  bool default_ = false;
  bool cancel_ = false;
};
