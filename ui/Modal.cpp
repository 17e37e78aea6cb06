#include "ui/Modal.h"

#include <optional>

#include "base/Exception.h"
#include "ui/Application.h"
#include "ui/ErrorDisplay.h"
#include "ui/Screen.h"
#include "ui/ThreadWindows.h"

namespace {

// Everything the loop changes around the form, put back however the loop
// ends. The form belongs to the window that was active (the main form, or
// the dialog that opened it) for as long as it runs, so that every window
// manager keeps it above that window.
class ModalState {
 public:
  explicit ModalState(TCustomForm& form)
      : form_(form),
        activeWindow_(GetActiveWindow()),
        cursor_(ScreenCursor()),
        formerOwner_(GetWindow(form.Handle(), GW_OWNER)) {
    form_.SetModal(true);
    SetScreenCursor(crDefault);
    cursorChanges_ = ScreenCursorChanges();
    SetOwner(Application->ModalOwner());
    disabled_.emplace();
  }
  ~ModalState() {
    // Enabled again before the form hides, so that the platform and the
    // window manager can give the activation back to the owner.
    disabled_.reset();
    form_.Hide();
    SetOwner(formerOwner_);
    SetScreenCursor(ScreenCursorChanges() == cursorChanges_ ? cursor_ : crDefault);
    if (activeWindow_ && IsWindow(activeWindow_)) SetActiveWindow(activeWindow_);
    form_.SetModal(false);
  }
  ModalState(const ModalState&) = delete;
  ModalState& operator=(const ModalState&) = delete;

  // The form no longer active at the end: nothing to give the activation back to.
  void ForgetActiveWindow() { activeWindow_ = nullptr; }

 private:
  void SetOwner(HWND owner) {
    if (owner != form_.Handle()) SetWindowLongPtrA(form_.Handle(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
  }

  TCustomForm& form_;
  HWND activeWindow_;
  TCursor cursor_;
  HWND formerOwner_;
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
