// A TCP connection: its socket I/O layer, the input buffer that collects
// received bytes, the reads the HTTP layer uses (a line, a count of bytes, a
// stream until the peer closes) and the writes, with optional gathering of
// writes into one send. Every operation blocks the calling thread; waits for
// data are handed to the responsiveness hook slice by slice. A connection
// must not be used from two threads at once.
//
// Timeouts are milliseconds: -1 means ReadTimeout (where 0 means no limit),
// -2 means no limit.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/OwnedOrBorrowed.h"
#include "base/Stream.h"
#include "http/IdBuffer.h"
#include "http/IdComponent.h"
#include "http/IdIOHandler.h"
#include "http/IdIntercept.h"

enum class TIdMaxLineAction { maException, maSplit };

using TIdNotifyEvent = std::function<void(TIdComponent& sender)>;

class TIdTCPConnection : public TIdComponent {
 public:
  TIdTCPConnection();
  // Closes the socket and frees an owned I/O layer, without notifications.
  ~TIdTCPConnection() override;

  // Virtual operations in their table-slot order; new ones go after the last.
  virtual void DoOnDisconnected();
  // Empties the input buffer and clears the peer-closed flag.
  virtual void ResetInput();
  // Everything until the peer closes, as one text.
  virtual std::string AllData();
  // Closes the socket (with the disconnected status and notification) once
  // the peer's close has been seen. Raises EIdConnClosedGracefully when the
  // connection is closed, `raiseIfClosed` is set and the input buffer is
  // empty or `ignoreBuffer` is set.
  virtual void CheckPeerClosed(bool raiseIfClosed = true, bool ignoreBuffer = false);
  // A 1 ms look for the peer's close: FillInputBuffer(raiseIfClosed, 1,
  // false).
  virtual void PollPeerClosed(bool raiseIfClosed);
  // Whether the socket is open, after closing it if the peer's close has been
  // seen. Never raises.
  virtual bool IsConnected();
  // Closes, frees an owned I/O layer and notifies; on a closed connection it
  // only notifies.
  virtual void Disconnect();
  virtual void CloseTransport();
  // The only place where bytes are received: waits for data (no later than
  // ReadDeadline) and appends one receive to the input buffer. Returns the
  // bytes added, 0 when the peer closed (or, without `raiseIfClosed`, when
  // not connected), -1 after a timeout that does not raise. Raises
  // EIdNotConnected, EIdReadTimeout (always, when the deadline ends the
  // wait), EIdConnClosedGracefully or the socket error.
  virtual int32_t FillInputBuffer(bool raiseIfClosed = true, int32_t timeout = -1, bool raiseOnTimeout = true);
  // The next line without its terminator (and, for LF, without a CR before
  // it). A line longer than `maxLength` (-1: MaxLineLength, 0: no limit)
  // raises EIdReadLnMaxLineLengthExceeded, or with maSplit is returned cut to
  // its first `maxLength` characters (ReadLnSplit()). When the receive that
  // should complete a line brings nothing, the empty text is returned
  // (ReadLnEmpty()) and a partial line stays buffered.
  virtual std::string ReadLine(const std::string& terminator = "\n", int32_t timeout = -1, int32_t maxLength = -1);
  virtual void WriteText(const std::string& text);
  // The text and CR LF.
  virtual void WriteLine(const std::string& text);
  // From the position (or the start) to `size` bytes on (0: the end), in
  // blocks of SendBufferSize; with `writeCount` a 4-byte count in network
  // order first. Raises EIdNoDataToRead when the stream ends early.
  virtual void WriteFromStream(TStream& stream, bool fromStart = true, bool writeCount = false, int32_t size = 0);

  // Exactly `count` bytes into `target`; raises EIdConnClosedGracefully when
  // the peer closes first (the bytes received stay buffered).
  void ReadBytes(void* target, int32_t count);
  // Writes at the stream's position and cuts the stream after the last byte
  // read. `count` -1 without `untilClosed`: a 4-byte count in network order
  // comes first. With `untilClosed` it reads until the peer closes and ends
  // normally; a counted read that meets the close raises
  // EIdConnClosedGracefully, leaving the unfinished chunk buffered.
  void ReadIntoStream(TStream& stream, int32_t count = -1, bool untilClosed = false);
  int32_t ReadInteger32(bool networkOrder = true);
  // Sends the bytes, or with write buffering on (and not `now`) gathers them.
  // Raises EIdNotConnected, EIdConnClosedGracefully or the socket error.
  void WriteBytes(const void* source, int32_t count, bool now = false);
  void WriteInteger32(int32_t value, bool networkOrder = true);

  // Gathers writes until EndWriteBuffering; `threshold` > 0 flushes whenever
  // that many bytes have gathered.
  void BeginWriteBuffering(int32_t threshold = -1);
  // Sends the first `count` gathered bytes (-1: all of them).
  void FlushWriteBuffering(int32_t count = -1);
  // Sends what has gathered and ends buffering, also when the send raises.
  void EndWriteBuffering();
  void ClearWriteBuffering();
  bool WriteBuffering() const { return writeBuffer_ != nullptr; }

  // Brings ReadDeadline to `milliseconds` from now, unless it is already
  // earlier.
  void LimitReadsTo(int32_t milliseconds);
  // Milliseconds until ReadDeadline (negative once it is past), by the I/O
  // layer's clock; none without a deadline.
  std::optional<int64_t> MillisecondsLeft();

  TIdIOHandler* IOHandler() const { return ioHandler_.Get(); }
  // A layer that the caller owns; frees an owned one.
  void SetIOHandler(TIdIOHandler* ioHandler);
  TIdManagedBuffer& InputBuffer() { return inputBuffer_; }
  // Left by the last ReadLine.
  bool ReadLnSplit() const { return readLnSplit_; }
  bool ReadLnEmpty() const { return readLnEmpty_; }

  int32_t ReadTimeout = 0;
  // When set, no wait for data goes past it (after it, a read takes only
  // what is already waiting). ReadTimeout bounds each wait, and a peer that
  // sends a byte now and then can stretch a read for ever one short wait at a
  // time; the deadline bounds the whole read.
  std::optional<std::chrono::steady_clock::time_point> ReadDeadline;
  int32_t RecvBufferSize = 32768;
  int32_t SendBufferSize = 32768;
  int32_t MaxLineLength = 16384;
  TIdMaxLineAction MaxLineAction = TIdMaxLineAction::maException;
  // Clears the top bit of every received byte.
  bool ASCIIFilter = false;
  TIdConnectionIntercept* Intercept = nullptr;
  TIdNotifyEvent OnDisconnected;

 protected:
  // Makes `ioHandler` the layer, owned by the connection.
  void SetOwnedIOHandler(std::unique_ptr<TIdIOHandler> ioHandler);

 private:
  // The line is too long: raises, or returns its first `maxLength` bytes.
  std::string LineTooLong(int32_t maxLength);
  // Receives until the input buffer holds `count` bytes; raises
  // EIdConnClosedGracefully when the peer closes first.
  void WaitForBuffered(int32_t count);

  OwnedOrBorrowed<TIdIOHandler> ioHandler_;
  TIdManagedBuffer inputBuffer_;
  std::unique_ptr<TIdSimpleBuffer> writeBuffer_;
  int32_t writeBufferThreshold_ = -1;
  bool peerClosed_ = false;
  bool readLnSplit_ = false;
  bool readLnEmpty_ = false;
};
