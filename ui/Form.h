// A top-level window of the program, built from its stored layout. Forms
// are owned by the application's hidden window, so the taskbar shows the
// application title.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/WinControl.h"

class TLayoutReader;

enum TFormBorderStyle { bsNone, bsSingle, bsDialog };
enum TPosition { poDesigned, poScreenCenter };
enum : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };

// A modal loop's result: 0 keeps the loop going, anything else ends it and
// is returned. Forms may use values of their own besides these.
using TModalResult = int32_t;
enum : TModalResult {
  mrNone = 0,
  mrOk = 1,
  mrCancel = 2,
  mrAbort = 3,
  mrRetry = 4,
  mrIgnore = 5,
  mrYes = 6,
  mrNo = 7,
  mrAll = 8,
  mrNoToAll = 9,
  mrYesToAll = 10
};

// What closing a form does: nothing, hide it, or release it.
enum TCloseAction { caNone, caHide, caFree };
using TCloseQueryEvent = std::function<void(TControl& sender, bool& canClose)>;
using TCloseEvent = std::function<void(TControl& sender, TCloseAction& action)>;

class TCustomForm : public TWinControl {
 public:
  // `className` names the window class of this kind of form.
  TCustomForm(std::string name, std::string className);
  ~TCustomForm() override;

  void SetBorderStyle(TFormBorderStyle style);
  void SetBorderIcons(unsigned icons);
  void SetPosition(TPosition position) { position_ = position; }
  int ClientWidth() const;
  int ClientHeight() const;
  void SetClientSize(int width, int height);
  // The resolution and text height the layout was designed with.
  int PixelsPerInch() const { return pixelsPerInch_; }
  void SetPixelsPerInch(int pixelsPerInch) { pixelsPerInch_ = pixelsPerInch; }
  void SetTextHeight(int textHeight) { textHeight_ = textHeight; }

  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TCloseQueryEvent OnCloseQuery;
  TCloseEvent OnClose;

  TModalResult ModalResult() const { return modalResult_; }
  void SetModalResult(TModalResult result) { modalResult_ = result; }
  // Set while the form runs in RunModal.
  bool Modal() const { return modal_; }
  void SetModal(bool modal) { modal_ = modal; }
  // The close step of a modal loop: asks OnCloseQuery, then OnClose may
  // change the action (hide by default). Returns the action chosen.
  TCloseAction CloseStep();

  // Runs the show handler, then (the first time, when centred) centres the
  // window on the screen and shows it.
  void Show();
  void Hide();
  // Moves the focus to the next (or previous) control in tab order that can
  // take it, after the one holding it now (the first one when none does);
  // false when no control can take it.
  bool SelectNext(bool forward);
  bool DialogKey(WPARAM key) override;
  // A typed character offered to the form before the focused control gets
  // it (a button's accelerator); true when taken.
  virtual bool DialogChar(char) { return false; }

  // Every control of the form, in creation order.
  void AddComponent(std::unique_ptr<TControl> control);

 protected:
  // Reads the stored layout: creates the controls in order, scales them to
  // the screen, finishes their loading, sizes the window and aligns it.
  void ReadLayout(const std::function<void(TLayoutReader&)>& read);
  void FillCreateParams(CreateParams& params) const override;
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void ApplyWindowStyle();
  void ScaleToScreen();
  void RealignAll(TWinControl& control);
  TWinControl* FocusedControl() const;

  std::string className_;
  std::vector<std::unique_ptr<TControl>> components_;
  TFormBorderStyle borderStyle_ = bsSingle;
  unsigned borderIcons_ = biSystemMenu | biMinimize | biMaximize;
  TPosition position_ = poDesigned;
  int clientWidth_ = 0;
  int clientHeight_ = 0;
  int pixelsPerInch_ = 0;
  int textHeight_ = 0;
  HWND lastFocus_ = nullptr;
  TModalResult modalResult_ = mrNone;
  bool modal_ = false;
};

// The form that a control is on (nullptr for a control on no form).
TCustomForm* GetParentForm(TControl& control);

class TForm : public TCustomForm {
 public:
  using TCustomForm::TCustomForm;
};
