/*
 * Builds the messages of the networking exceptions that take arguments: port ranges, a single port
 * and the socket library stub's errors. SystemErrorText turns a system error code into text, from
 * the Windows message table or, on other hosts, a fixed wording for two codes. EIdWS2StubError
 * calls it twice, once for its message and once for Win32ErrorText.
 */
#include "http/IdException.h"

#include "base/Text.h"
#include "http/IdWinsock2Codes.h"

#ifdef _WIN32
#include <windows.h>
#endif

EIdInvalidPortRange::EIdInvalidPortRange(int32_t min, int32_t max)
    : EIdSocketHandleError(Format("Invalid Port Range (%d - %d)", static_cast<int>(min), static_cast<int>(max))) {}

EIdInvalidPort::EIdInvalidPort(int32_t port)
    : EIdException(Format("Invalid port %d: a port is a number from 1 to 65535.", static_cast<int>(port))) {}

EIdCanNotBindPortInRange::EIdCanNotBindPortInRange(int32_t min, int32_t max)
    : EIdSocketHandleError(
          Format("Can not bind in port range (%d - %d)", static_cast<int>(min), static_cast<int>(max))) {}

namespace {

std::string StubMessage(const std::string& title, uint32_t code, const std::string& text) {
  // Code 0 gives the title alone, so the message never ends in ": " with no text after it.
  return code == 0 ? title : title + ": " + text;
}

}  // namespace

EIdWS2StubError::EIdWS2StubError(std::string title, uint32_t code)
    : EIdException(StubMessage(title, code, SystemErrorText(code))),
      Title(std::move(title)),
      Win32Error(code),
      Win32ErrorText(SystemErrorText(code)) {}

std::string SystemErrorText(uint32_t code) {
  std::string text;
#ifdef _WIN32
  char buffer[1024];
  const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                                      buffer, sizeof buffer, nullptr);
  // FormatMessageA returns 0 when it finds no message, which leaves the text empty.
  text.assign(buffer, length);
#else
  // The host build has no system message table; these are the codes its
  // socket binding can report, worded as Windows words them.
  if (code == 126) text = "The specified module could not be found.";
  if (code == Winsock2::kNotInitialised)
    text = "Either the application has not called WSAStartup, or WSAStartup failed.";
#endif
  // Trims from the end only, so "Access is denied.\r\n" becomes "Access is denied"; a text made
  // only of these characters becomes empty.
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r' || text.back() == '\n' || text.back() == '.')) {
    text.pop_back();
  }
  return text;
}
