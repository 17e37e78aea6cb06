// The application object: one per process. It owns the hidden top-level
// window that carries the title and the taskbar button, the main window
// reference and the message loop.
#pragma once

#include <windows.h>

#include <exception>
#include <string>

class TCustomForm;

class TApplication {
 public:
  TApplication();
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // The hidden window that owns the taskbar button and the message boxes.
  HWND Handle() const { return handle_; }
  // The hidden window's text: the executable's name without folder and
  // extension, lower case after its first character ("launcher").
  std::string Title() const;

  // The first form registered becomes the main form.
  void RegisterForm(TCustomForm& form);
  TCustomForm* MainForm() const { return mainForm_; }

  // Shows the main form, then dispatches messages until Terminate.
  void Run();
  // Asks the loop to end (posts WM_QUIT).
  void Terminate();
  bool Terminated() const { return terminated_; }

  // Takes one waiting message and dispatches it; when none waits, runs the
  // idle step and sleeps until the next message arrives.
  void HandleMessage();
  // Dispatches every waiting message without waiting for more.
  void ProcessMessages();
  // Takes one waiting message, if any; a WM_QUIT only marks termination.
  bool ProcessMessage();

  // The error display for an exception caught while handling a message;
  // `error` is the exception in flight (nullptr when it is not a std one).
  void HandleException(const std::exception* error);

 private:
  void Idle();

  HWND handle_ = nullptr;
  TCustomForm* mainForm_ = nullptr;
  bool terminated_ = false;
};

// The one application object of the process, set while it lives.
extern TApplication* Application;
