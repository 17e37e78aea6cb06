#include "ui/Modal.h"

#include <optional>

#include "base/Exception.h"
#include "ui/Application.h"
#include "ui/ErrorDisplay.h"
#include "ui/Screen.h"
#include "ui/ThreadWindows.h"

namespace {

// Everything the loop changes around the form, put back in reverse order
// however the loop ends.
class ModalState {
 public:
  explicit ModalState(TCustomForm& form) : form_(form), activeWindow_(GetActiveWindow()), cursor_(ScreenCursor()) {
    form_.SetModal(true);
    SetScreenCursor(crDefault);
    cursorChanges_ = ScreenCursorChanges();
    disabled_.emplace();
  }
  ~ModalState() {
    form_.Hide();
    SetScreenCursor(ScreenCursorChanges() == cursorChanges_ ? cursor_ : crDefault);
    disabled_.reset();
    if (activeWindow_ && IsWindow(activeWindow_)) SetActiveWindow(activeWindow_);
    form_.SetModal(false);
  }
  ModalState(const ModalState&) = delete;
  ModalState& operator=(const ModalState&) = delete;

  // The form no longer active at the end: nothing to give the activation back to.
  void ForgetActiveWindow() { activeWindow_ = nullptr; }

 private:
  TCustomForm& form_;
  HWND activeWindow_;
  TCursor cursor_;
  int cursorChanges_ = 0;
  std::optional<DisabledThreadWindows> disabled_;
};

}  // namespace

TModalResult RunModal(TCustomForm& form) {
  HWND window = form.Handle();
  if (form.Visible() || IsWindowVisible(window) || !form.Enabled() || !IsWindowEnabled(window) || form.Modal()) {
    throw EInvalidOperation("Cannot make a visible window modal");
  }
  if (HWND capture = GetCapture()) SendMessageA(capture, WM_CANCELMODE, 0, 0);
  ReleaseCapture();

  ModalState state(form);
  form.Show();
  SetActiveWindow(window);
  form.SetModalResult(mrNone);
  do {
    Application->HandleMessage();
    if (Application->Terminated()) {
      form.SetModalResult(mrCancel);
    } else if (form.ModalResult() != mrNone) {
      try {
        if (form.CloseStep() == caNone) form.SetModalResult(mrNone);
      } catch (...) {
        form.SetModalResult(mrNone);
        ReportException();
      }
    }
  } while (form.ModalResult() == mrNone);
  const TModalResult result = form.ModalResult();
  if (GetActiveWindow() != window) state.ForgetActiveWindow();
  return result;
}
