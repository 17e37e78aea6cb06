// The application object: one per process. It owns the hidden top-level
// window that carries the title and the taskbar button, the forms, the main
// window reference, the message loop with its idle step, the tool-tip hints
// and the error display.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/Handles.h"

class Exception;
class TControl;
class TCustomForm;
class THintWindow;

enum class THintTimerMode { None, Show, Hide };

class TApplication {
 public:
  TApplication();
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // The hidden window that owns the taskbar button and the forms.
  HWND Handle() const { return handle_.Get(); }
  // The hidden window's text: the executable's name without folder and
  // extension, lower case after its first character ("launcher").
  std::string Title() const;

  // Creates a form owned by the application and stores it in `reference`;
  // the first form created becomes the main form.
  template <class Form>
  void CreateForm(Form*& reference) {
    auto form = std::make_unique<Form>();
    reference = form.get();
    AdoptForm(std::move(form));
  }
  TCustomForm* MainForm() const { return mainForm_; }
  // The window that a modal window opening now belongs to, so that it stays
  // above it: the program's active window, else the main form while it is
  // on the screen, else the application window.
  HWND ModalOwner() const;

  // The rest of a key press whose key-down a window took just before it
  // closed (the key capture): the key's repeats and its release are
  // dropped, so that no other window acts on them. The next fresh press of
  // the key ends this.
  void SwallowKeyRest(WORD key) { swallowedKey_ = key; }

  // Shows the main form, then handles messages until Terminate.
  void Run();
  // Asks the loop to end (posts WM_QUIT, which marks the application terminated).
  void Terminate();
  bool Terminated() const { return terminated_; }
  // Minimises the program as a whole: the application window, which owns
  // the taskbar button, goes to the taskbar and the windows it owns hide.
  void Minimize();

  // Takes one waiting message and dispatches it; when none waits, runs the
  // idle step and waits until the next message arrives.
  void HandleMessage();
  // Dispatches every waiting message without waiting for more.
  void ProcessMessages();

  // When set, the error display hands it every reported exception instead
  // of showing the error box.
  std::function<void(const Exception& error)> OnException;

  // Hints. Called on every mouse move over a control of the program.
  void HintMouseMessage();
  void CancelHint();
  // The control whose hint is pending or shown, and the hint window.
  TControl* HintControl() const { return hintControl_; }
  const THintWindow& HintWindow() const { return *hintWindow_; }
  // The hint timer: what it will do and after how many milliseconds;
  // ExpireHintTimer runs its expiry now (tests drive time through it).
  THintTimerMode HintTimerMode() const { return timerMode_; }
  int HintTimerPause() const { return timerPause_; }
  void ExpireHintTimer();

  static constexpr int kHintPause = 500;
  static constexpr int kHintShortPause = 0;
  static constexpr int kHintHidePause = 2500;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static void CALLBACK HintTimerProc(HWND, UINT, UINT_PTR, DWORD);
  void AdoptForm(std::unique_ptr<TCustomForm> form);
  bool ProcessMessage();
  bool SwallowedKeyMessage(const MSG& msg);
  // Brings the program back as the player asked (from the taskbar, the
  // task switcher): restores a minimised main form and activates it, or the
  // modal window open over it. The application window does this when it is
  // activated.
  void ActivateMainForm();
  // The main form, or the modal window open over it.
  HWND FrontWindow() const;
  bool IsDialogKey(const MSG& msg);
  void Idle();
  void ActivateHint(POINT cursor);
  void StartHintTimer(int pause, THintTimerMode mode);
  void StopHintTimer();

  WindowHandle handle_;
  std::vector<std::unique_ptr<TCustomForm>> forms_;
  TCustomForm* mainForm_ = nullptr;
  bool terminated_ = false;
  WORD swallowedKey_ = 0;

  std::unique_ptr<THintWindow> hintWindow_;
  TControl* hintControl_ = nullptr;
  bool hintActive_ = false;
  RECT hintCursorRect_ = {};
  UINT_PTR hintTimer_ = 0;
  THintTimerMode timerMode_ = THintTimerMode::None;
  int timerPause_ = 0;
};

// The one application object of the process, set while it lives.
extern TApplication* Application;

// The control under a screen point: a windowed control of the program or
// its topmost graphic child there; nullptr over anything else.
TControl* FindControlAt(POINT screenPoint, bool allowDisabled);
