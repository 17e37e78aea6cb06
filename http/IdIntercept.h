// A filter attached to a connection: told of connect and disconnect, and
// may rewrite every block after it is received and before it is sent. The
// base passes everything through unchanged.
#pragma once

#include "http/IdBuffer.h"
#include "http/IdComponent.h"

class TIdConnectionIntercept : public TIdBaseComponent {
 public:
  virtual void Connect() {}
  virtual void Disconnect() {}
  // The block may change size; the connection uses its new size.
  virtual void Receive(TIdSimpleBuffer&) {}
  virtual void Send(TIdSimpleBuffer&) {}
};
