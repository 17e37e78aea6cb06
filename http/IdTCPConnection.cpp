// The connection's life cycle, the detection of the peer's close and the
// reads.
#include "http/IdTCPConnection.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string_view>

#include "base/ScopeExit.h"
#include "http/IdException.h"
#include "http/IdStack.h"
#include "http/IdWinsock2Codes.h"

TIdTCPConnection::TIdTCPConnection() {
  inputBuffer_.OnRemoved = [this](int32_t count) { DoWork(TWorkMode::wmRead, count); };
}

TIdTCPConnection::~TIdTCPConnection() {
  if (IOHandler() != nullptr) CloseTransport();
}

void TIdTCPConnection::SetIOHandler(TIdIOHandler* ioHandler) { ioHandler_.Borrow(ioHandler); }

void TIdTCPConnection::SetOwnedIOHandler(std::unique_ptr<TIdIOHandler> ioHandler) {
  ioHandler_.Own(std::move(ioHandler));
}

void TIdTCPConnection::DoOnDisconnected() {
  if (OnDisconnected) OnDisconnected(*this);
}

void TIdTCPConnection::ResetInput() {
  inputBuffer_.Clear();
  peerClosed_ = false;
}

std::string TIdTCPConnection::AllData() {
  TMemoryStream everything;
  ReadIntoStream(everything, -1, true);
  return std::string(everything.Memory(), static_cast<size_t>(everything.Size()));
}

void TIdTCPConnection::CheckPeerClosed(bool raiseIfClosed, bool ignoreBuffer) {
  bool closed = false;
  if (IOHandler() != nullptr) {
    if (peerClosed_) {
      if (ioHandler_->Connected()) {
        CloseTransport();
        DoStatus(TIdStatus::hsDisconnected);
        DoOnDisconnected();
      }
      closed = true;
    } else {
      closed = !ioHandler_->Connected();
    }
  }
  if (closed && raiseIfClosed && (inputBuffer_.Size() == 0 || ignoreBuffer)) throw EIdConnClosedGracefully();
}

void TIdTCPConnection::PollPeerClosed(bool raiseIfClosed) { FillInputBuffer(raiseIfClosed, 1, false); }

bool TIdTCPConnection::IsConnected() {
  CheckPeerClosed(false);
  return IOHandler() != nullptr && ioHandler_->Connected();
}

void TIdTCPConnection::Disconnect() {
  DoStatus(TIdStatus::hsDisconnecting);
  CloseTransport();
  if (ioHandler_.Owned()) SetIOHandler(nullptr);
  DoOnDisconnected();
  DoStatus(TIdStatus::hsDisconnected);
}

void TIdTCPConnection::CloseTransport() {
  if (IOHandler() == nullptr) return;
  peerClosed_ = true;
  if (Intercept != nullptr) Intercept->Disconnect();
  ioHandler_->Close();
}

void TIdTCPConnection::LimitReadsTo(int32_t milliseconds) {
  const auto now = IOHandler() != nullptr ? ioHandler_->Now() : std::chrono::steady_clock::now();
  const auto limit = now + std::chrono::milliseconds(milliseconds);
  if (!ReadDeadline || limit < *ReadDeadline) ReadDeadline = limit;
}

std::optional<int64_t> TIdTCPConnection::MillisecondsLeft() {
  if (!ReadDeadline) return std::nullopt;
  const auto now = IOHandler() != nullptr ? ioHandler_->Now() : std::chrono::steady_clock::now();
  return std::chrono::duration_cast<std::chrono::milliseconds>(*ReadDeadline - now).count();
}

int32_t TIdTCPConnection::FillInputBuffer(bool raiseIfClosed, int32_t timeout, bool raiseOnTimeout) {
  if (timeout == -1) timeout = ReadTimeout;
  if (timeout == 0) timeout = -2;
  CheckPeerClosed(raiseIfClosed, false);
  if (!IsConnected()) {
    if (raiseIfClosed) throw EIdNotConnected();
    return 0;
  }
  if (const std::optional<int64_t> left = MillisecondsLeft()) {
    if (timeout == -2 || *left < timeout) {
      // Past the deadline only bytes that are already waiting are taken: a
      // window handler run by the hook may have kept them from being read.
      timeout = static_cast<int32_t>(std::max<int64_t>(*left, 0));
      raiseOnTimeout = true;
    }
  }
  int32_t n = 0;
  do {
    if (!ioHandler_->WaitReadable(timeout)) {
      if (raiseOnTimeout) throw EIdReadTimeout();
      return -1;
    }
    // The receive goes straight into the input buffer's free end.
    char* bytes = inputBuffer_.Reserve(RecvBufferSize);
    n = ioHandler_->Receive(bytes, RecvBufferSize);
    peerClosed_ = n == 0;
    if (n != 0) {
      TIdStackWindows& stack = GStack();
      // A receive that fails with one of these means the socket is already
      // closed.
      if (stack.CheckSocketResult(n, {Winsock2::kShutDown, Winsock2::kConnectionAborted})) {
        CloseTransport();
        if (inputBuffer_.Size() == 0) stack.RaiseSocketFailure(stack.LastError);
        n = 0;
      }
      if (n > 0) {
        if (Intercept != nullptr) {
          TIdSimpleBuffer block;
          block.Append(bytes, n);
          Intercept->Receive(block);
          n = block.Size();
          bytes = inputBuffer_.Reserve(n);
          std::memcpy(bytes, block.Memory(), static_cast<size_t>(n));
        }
        if (ASCIIFilter) {
          for (int32_t i = 0; i < n; ++i) bytes[i] = static_cast<char>(bytes[i] & 0x7F);
        }
        inputBuffer_.Commit(n);
      }
    }
    CheckPeerClosed(raiseIfClosed, false);
  } while (n == 0 && IsConnected());
  return n;
}

std::string TIdTCPConnection::LineTooLong(int32_t maxLength) {
  if (MaxLineAction == TIdMaxLineAction::maException) throw EIdReadLnMaxLineLengthExceeded();
  readLnSplit_ = true;
  return inputBuffer_.Extract(maxLength);
}

std::string TIdTCPConnection::ReadLine(const std::string& terminator, int32_t timeout, int32_t maxLength) {
  if (maxLength == -1) maxLength = MaxLineLength;
  const std::string ending = terminator.empty() ? "\n" : terminator;
  readLnSplit_ = false;
  readLnEmpty_ = false;
  // Position: 1-based offset of the terminator, 0 while not found. Only the
  // bytes added since the last search are searched, starting early enough
  // to find a terminator that a receive cut in two.
  size_t position = 0;
  size_t searched = 0;
  const size_t limit = maxLength > 0 ? static_cast<size_t>(maxLength) : SIZE_MAX;
  while (position == 0) {
    if (inputBuffer_.Size() > 0) {
      const std::string_view bytes(inputBuffer_.Memory(), static_cast<size_t>(inputBuffer_.Size()));
      const size_t from = searched >= ending.size() ? searched - (ending.size() - 1) : 0;
      const size_t found = bytes.find(ending, from);
      if (found != std::string_view::npos) position = found + 1;
      searched = bytes.size();
    }
    if (position != 0) {
      if (position - 1 > limit) return LineTooLong(maxLength);
    } else {
      if (searched > limit) return LineTooLong(maxLength);
      CheckPeerClosed(true, true);
      // A wait that runs out without raising (a timeout other than -1) also
      // ends the line empty.
      if (FillInputBuffer(true, timeout, timeout == -1) <= 0) {
        readLnEmpty_ = true;
        return std::string();
      }
    }
  }
  std::string line = inputBuffer_.Extract(static_cast<int32_t>(position + ending.size() - 1));
  line.resize(line.size() - ending.size());
  if (ending == "\n" && !line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

void TIdTCPConnection::WaitForBuffered(int32_t count) {
  while (inputBuffer_.Size() < count) {
    FillInputBuffer(true, -1, true);
    CheckPeerClosed(true, true);
  }
}

void TIdTCPConnection::ReadBytes(void* target, int32_t count) {
  if (count <= 0) return;
  WaitForBuffered(count);
  std::memcpy(target, inputBuffer_.Memory(), static_cast<size_t>(count));
  inputBuffer_.Remove(count);
}

int32_t TIdTCPConnection::ReadInteger32(bool networkOrder) {
  uint32_t value = 0;
  ReadBytes(&value, sizeof value);
  if (networkOrder) value = GStack().WSNToHL(value);
  return static_cast<int32_t>(value);
}

void TIdTCPConnection::ReadIntoStream(TStream& stream, int32_t count, bool untilClosed) {
  if (count == -1 && !untilClosed) count = ReadInteger32(true);
  // The stream is not sized to position + count up front: the count comes
  // from the peer, and a hostile one would allocate gigabytes before a byte
  // arrived. It grows as bytes arrive; the cut at the end gives the same
  // result.
  int32_t remaining = untilClosed ? INT32_MAX : count;
  BeginWork(TWorkMode::wmRead, untilClosed ? 0 : count);
  const ScopeExit finish([&] {
    EndWork(TWorkMode::wmRead);
    if (stream.Size() > stream.Position()) stream.SetSize(stream.Position());
  });
  // Bytes go from the input buffer to the stream in one copy.
  const auto take = [&](int32_t k) {
    if (k <= 0) return;
    stream.Write(inputBuffer_.Memory(), k);
    inputBuffer_.Remove(k);
    remaining -= k;
  };
  take(std::min(inputBuffer_.Size(), remaining));
  const int32_t chunk = std::min(remaining, RecvBufferSize);
  while (IsConnected() && remaining > 0) {
    int32_t k = std::min(remaining, chunk);
    try {
      WaitForBuffered(k);
    } catch (const EIdConnClosedGracefully&) {
      if (!untilClosed) throw;
      // Fewer than k bytes are buffered, since the wait could not finish.
      k = inputBuffer_.Size();
    }
    take(k);
  }
}
