// The writes of a connection and the gathering of writes into one send.
#include <algorithm>
#include <vector>

#include "base/ScopeExit.h"
#include "http/IdAntiFreezeHook.h"
#include "http/IdException.h"
#include "http/IdStack.h"
#include "http/IdTCPConnection.h"
#include "http/IdWinsock2Codes.h"

// With gathering on (and not `now`), bytes are only appended, and a set threshold flushes that
// many at once. Otherwise the intercept may replace the bytes and their count, and the send loop
// repeats until every byte has gone, pumping the hook after each send.
void TIdTCPConnection::WriteBytes(const void* source, int32_t count, bool now) {
  if (count <= 0 || source == nullptr) return;
  CheckPeerClosed(true, true);
  if (!IsConnected()) throw EIdNotConnected();
  // FlushWriteBuffering passes `now`, so gathered bytes reach the socket instead of being gathered
  // again.
  if (writeBuffer_ && !now) {
    writeBuffer_->Append(source, count);
    if (writeBufferThreshold_ > 0 && writeBuffer_->Size() >= writeBufferThreshold_) {
      FlushWriteBuffering(writeBufferThreshold_);
    }
    return;
  }
  const char* bytes = static_cast<const char*>(source);
  TIdSimpleBuffer block;
  if (Intercept != nullptr) {
    block.Append(source, count);
    Intercept->Send(block);
    bytes = block.Memory();
    count = block.Size();
  }
  TIdStackWindows& stack = GStack();
  int32_t sent = 0;
  while (sent < count) {
    const int32_t n = ioHandler_->Send(bytes + sent, count - sent);
    AntiFreeze::Pump(false, false);
    // A send result of 0 counts as the peer's close: CheckPeerClosed then closes the socket and
    // raises EIdConnClosedGracefully.
    peerClosed_ = n == 0;
    CheckPeerClosed(true, false);
    // A send that fails with one of these means the connection is gone.
    if (stack.CheckSocketResult(n, {Winsock2::kShutDown, Winsock2::kConnectionAborted, Winsock2::kConnectionReset})) {
      // The code is kept in a local before the close, so the raised error is the one from this
      // send.
      const int32_t code = stack.LastError;
      CloseTransport();
      stack.RaiseSocketFailure(code);
    }
    DoWork(TWorkMode::wmWrite, n);
    sent += n;
  }
}

void TIdTCPConnection::WriteText(const std::string& text) {
  WriteBytes(text.data(), static_cast<int32_t>(text.size()));
}

void TIdTCPConnection::WriteLine(const std::string& text) { WriteText(text + "\r\n"); }

void TIdTCPConnection::WriteInteger32(int32_t value, bool networkOrder) {
  uint32_t bytes = static_cast<uint32_t>(value);
  if (networkOrder) bytes = GStack().WSHToNL(bytes);
  WriteBytes(&bytes, sizeof bytes);
}

void TIdTCPConnection::WriteFromStream(TStream& stream, bool fromStart, bool writeCount, int32_t size) {
  if (fromStart) stream.SetPosition(0);
  const int32_t start = stream.Position();
  // Size 0 means up to the stream's end. For example, position 10 and stream size 100 give a total
  // of 90, sent in blocks of at most SendBufferSize.
  const int32_t end = size == 0 ? stream.Size() : start + size;
  const int32_t total = end - start;
  if (writeCount) WriteInteger32(total, true);
  BeginWork(TWorkMode::wmWrite, total);
  const ScopeExit endWork([this] { EndWork(TWorkMode::wmWrite); });
  std::vector<char> block;
  for (;;) {
    const int32_t k = std::min(end - stream.Position(), SendBufferSize);
    if (k <= 0) break;
    block.resize(static_cast<size_t>(k));
    const int32_t read = stream.Read(block.data(), k);
    // A stream that ends before `end` raises here instead of looping for ever.
    if (read <= 0) throw EIdNoDataToRead();
    WriteBytes(block.data(), read);
  }
}

void TIdTCPConnection::BeginWriteBuffering(int32_t threshold) {
  writeBuffer_ = std::make_unique<TIdSimpleBuffer>();
  writeBufferThreshold_ = threshold;
}

// With 100 bytes gathered, count 64 sends 64 and keeps 36. Count -1 or more than what has gathered
// sends everything and clears the buffer.
void TIdTCPConnection::FlushWriteBuffering(int32_t count) {
  if (!writeBuffer_ || writeBuffer_->Size() == 0) return;
  if (count == -1 || writeBuffer_->Size() < count) {
    WriteBytes(writeBuffer_->Memory(), writeBuffer_->Size(), true);
    writeBuffer_->Clear();
  } else {
    WriteBytes(writeBuffer_->Memory(), count, true);
    writeBuffer_->Remove(count);
  }
}

void TIdTCPConnection::EndWriteBuffering() {
  // The buffer is dropped even when the flush raises, so later writes go straight to the socket.
  const ScopeExit dropBuffer([this] { writeBuffer_.reset(); });
  FlushWriteBuffering(-1);
}

// Discards the gathered bytes but leaves buffering on.
void TIdTCPConnection::ClearWriteBuffering() {
  if (writeBuffer_) writeBuffer_->Clear();
}
