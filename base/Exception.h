// The exception classes that several subsystems share. Every failure of the
// program is an exception derived from Exception; its message is what the
// user sees.
#pragma once

#include <exception>
#include <string>

class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  // A message that names a file: `message` in the system's code page, and
  // `wideMessage` whole (UTF-16), which the error display shows, as a file's
  // name need not fit the code page.
  Exception(std::string message, std::wstring wideMessage)
      : message_(std::move(message)), wideMessage_(std::move(wideMessage)) {}

  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& Message() const { return message_; }
  // Empty unless the message was given whole.
  const std::wstring& WideMessage() const { return wideMessage_; }

 private:
  std::string message_;
  std::wstring wideMessage_;
};

// Ends the current handler silently: the error display shows nothing for it.
class EAbort : public Exception {
 public:
  using Exception::Exception;
};

class EInvalidOperation : public Exception {
 public:
  using Exception::Exception;
};

// The runtime's text-to-number conversion error.
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

class EAssertionFailed : public Exception {
 public:
  using Exception::Exception;
};

// A failure while a window's stored layout is read.
class EReadError : public Exception {
 public:
  using Exception::Exception;
};

class EWriteError : public Exception {
 public:
  using Exception::Exception;
};

// The class name of an exception as the user sees it ("EAbort"), for the
// messages that name it.
std::string ExceptionClassName(const std::exception& error);
