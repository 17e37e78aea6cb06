// A top-level window of the program, built from its stored layout. Forms
// are owned by the application's hidden window, so the taskbar shows the
// application title.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/WinControl.h"

class TLayoutReader;

enum TFormBorderStyle { bsNone, bsSingle, bsDialog };
enum TPosition { poDesigned, poScreenCenter };
enum : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };
enum : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4 };

using TKeyEvent = std::function<void(TControl& sender, WORD& key, unsigned shift)>;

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

  // Runs the show handler, then (the first time, when centred) centres the
  // window on the screen and shows it.
  void Show();
  void Hide();
  // Moves the focus to the next (or previous) control in tab order that can
  // take it, after the one holding it now (the first one when none does);
  // false when no control can take it.
  bool SelectNext(bool forward);
  bool DialogKey(WPARAM key) override;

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
};

class TForm : public TCustomForm {
 public:
  using TCustomForm::TCustomForm;
};
