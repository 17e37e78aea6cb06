// The error display: an exception that escapes a handler is caught where the
// window's message is handled and shown in a message box titled with the
// application title; then the program goes on.
#pragma once

#include <windows.h>

#include <exception>
#include <string>

class Exception;

// The catch point's report for the exception in flight (call it inside a
// catch block): EAbort and its descendants are dropped silently; any other
// exception goes to the application's OnException when set, else to
// ShowErrorBox.
void ReportException();

// The error box: the message, with a full stop added when its last character
// comes after "." in the character set, under the application title, with the
// stop icon and an OK button.
void ShowErrorBox(const std::exception& error);

// MessageBoxW owned by the window a modal window belongs to
// (TApplication::ModalOwner), with every other window of the thread disabled
// while it is up. Returns MessageBoxW's result.
int ApplicationMessageBox(const std::wstring& text, const std::wstring& caption, UINT flags);
