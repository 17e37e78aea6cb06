// The base of every exception that the networking classes raise.
#pragma once

#include "base/Exception.h"

class EIdException : public Exception {
 public:
  using Exception::Exception;
};
