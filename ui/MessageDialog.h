// Message dialogs: a small window built for one message, with a caption and
// an icon chosen by its kind, the text wrapped to at most half the screen
// width and a row of buttons, run modally.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/Image.h"
#include "ui/Label.h"

enum DialogKind : uint8_t { dkWarning, dkError, dkInformation, dkConfirmation, dkCustom };

// Buttons are laid out in this order, whatever order the caller names them in.
enum DialogButton : uint8_t {
  dbYes,
  dbNo,
  dbOK,
  dbCancel,
  dbAbort,
  dbRetry,
  dbIgnore,
  dbAll,
  dbNoToAll,
  dbYesToAll,
  dbHelp,
};
constexpr int kDialogButtonCount = 11;

// A set of buttons: bit n for the button of value n ({dbYes, dbNo} is 3).
using DialogButtons = uint16_t;
constexpr DialogButtons ButtonSet(std::initializer_list<DialogButton> buttons) {
  DialogButtons set = 0;
  for (DialogButton button : buttons) set |= static_cast<DialogButtons>(1u << button);
  return set;
}

// The system icon of a dialog kind, drawn 32 x 32.
class TIconImage : public TImage {
 public:
  using TImage::TImage;
  HICON Icon() const { return icon_; }
  void SetIcon(HICON icon) { icon_ = icon; }
  void Paint(TCanvas& canvas) override;

 private:
  HICON icon_ = nullptr;  // a shared system icon, never destroyed
};

class TMessageForm : public TForm {
 public:
  // Builds the whole dialog for one message; see BuildMessageDialog.
  TMessageForm(const std::string& text, DialogKind kind, DialogButtons buttons);

  int HelpContext = 0;
  std::string HelpFile;

  TIconImage* Image = nullptr;  // none for dkCustom
  TLabel* Message = nullptr;
  // The buttons asked for, by DialogButton; nullptr for the others.
  TButton* Buttons[kDialogButtonCount] = {};

  bool DialogKey(WPARAM key) override;
  bool DialogChar(char key) override;

 private:
  TButton* DefaultButton() const;
  TButton* CancelButton() const;
};

// The widths measured for each button's caption (caption + 8), filled the
// first time a dialog with that button is built and kept for the process.
const int* ButtonWidthCache();

// Builds a dialog (hidden) with the platform's message font, sized from the
// font's dialog units and centred on the screen.
std::unique_ptr<TMessageForm> BuildMessageDialog(const std::string& text, DialogKind kind, DialogButtons buttons);

// Builds, runs modally and destroys a dialog; returns the modal result of the
// button that closed it (mrCancel for the close box). x and y place it when
// not negative; with both negative it is centred on the screen.
TModalResult ShowMessageDialogAt(const std::string& text, DialogKind kind, DialogButtons buttons, int helpContext,
                                 int x, int y, const std::string& helpFile);
TModalResult ShowMessageDialog(const std::string& text, DialogKind kind, DialogButtons buttons, int helpContext);
// The information box: the application title as caption, no icon, one OK button.
void ShowInfoMessage(const std::string& text);
