#include "http/IdIOHandler.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "http/IdAntiFreezeHook.h"
#include "http/IdConnectThread.h"
#include "http/IdException.h"
#include "http/IdSocketList.h"

namespace {

// With a hook in use and no connect timeout given, the connect still ends.
constexpr int32_t kHookedConnectTimeout = 120000;
constexpr int32_t kConnectSlice = 125;

void Sleep(int32_t milliseconds) {
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// The hook's slice, at least 1 ms so that a slice loop always advances.
int32_t HookSlice() { return std::max<int32_t>(1, AntiFreeze::IdleTimeOut()); }

}  // namespace

void TIdIOHandlerSocket::Close() {
  if (binding_) binding_->CloseSocket();
}

bool TIdIOHandlerSocket::Connected() { return binding_ && binding_->Allocated; }

void TIdIOHandlerSocket::Open() {
  if (binding_) {
    binding_->Reset();
  } else {
    binding_ = std::make_unique<TIdSocketHandle>();
  }
}

TIdSocksInfo& TIdIOHandlerSocket::SocksInfo() {
  if (socksInfo_.Get() == nullptr) socksInfo_.Own(std::make_unique<TIdSocksInfo>());
  return *socksInfo_.Get();
}

void TIdIOHandlerSocket::SetSocksInfo(TIdSocksInfo* socksInfo) { socksInfo_.Borrow(socksInfo); }

void TIdIOHandlerSocket::ConnectClient(const std::string& host, int32_t port, const std::string& boundIP,
                                       int32_t boundPort, int32_t boundPortMin, int32_t boundPortMax, int32_t timeout) {
  const bool socks = socksInfo_.Get() != nullptr && socksInfo_->Version != TSocksVersion::svNoSocks;
  const std::string targetHost = socks ? socksInfo_->Host : host;
  const int32_t targetPort = socks ? socksInfo_->Port : port;

  TIdStackWindows& stack = GStack();
  binding_->AllocateSocket();
  binding_->Bind(boundIP, boundPort, boundPortMin, boundPortMax);
  if (!TIdStack::IsDottedQuad(targetHost)) DoStatus(TIdStatus::hsResolving, targetHost);
  binding_->PeerIP = stack.LookupHost(targetHost);
  binding_->PeerPort = targetPort;
  if (!UseNagle) stack.CheckSocketResult(stack.WSSetNoDelay(binding_->Handle));
  DoStatus(TIdStatus::hsConnecting, binding_->PeerIP);
  if (timeout == -1 || timeout == 0) {
    if (AntiFreeze::IsInUse()) {
      TimedConnect(kHookedConnectTimeout);
    } else {
      binding_->Connect();
    }
  } else {
    TimedConnect(timeout);
  }
}

void TIdIOHandlerSocket::TimedConnect(int32_t timeout) {
  TIdConnectThread worker(*binding_);
  worker.Start();
  try {
    const int32_t slice = AntiFreeze::IsInUse() ? std::min(HookSlice(), kConnectSlice) : kConnectSlice;
    int32_t remaining = timeout == -2 ? slice + 1 : timeout;
    while (remaining > slice) {
      Sleep(slice);
      remaining = timeout == -2 ? slice + 1 : remaining - slice;
      AntiFreeze::Pump(true, false);
      if (worker.Finished()) {
        remaining = 0;
        break;
      }
    }
    Sleep(remaining);
  } catch (...) {
    // A pump that raises: the worker still ends before the exception leaves.
    worker.Terminate();
    Close();
    worker.WaitFor();
    throw;
  }
  if (worker.Finished()) {
    worker.WaitFor();
    if (!worker.ExceptionMessage().empty()) throw EIdConnectException(worker.ExceptionMessage());
    return;
  }
  worker.Terminate();
  Close();  // closing the socket ends the connect under the worker
  worker.WaitFor();
  throw EIdConnectTimeout();
}

bool TIdIOHandlerSocket::WaitReadable(int32_t milliseconds) {
  if (!Connected()) throw EIdConnClosedGracefully();
  if (!AntiFreeze::IsInUse()) return WaitOnce(milliseconds);
  const int32_t slice = HookSlice();
  if (milliseconds == -2) {
    while (!WaitOnce(slice)) {
    }
    return true;
  }
  // Slices of the hook's length, the remainder last; the first slice that
  // sees data ends the wait. A remainder first would start every wait
  // against a read deadline with a sliver of a slice and a pump after it,
  // between the pieces of an answer that comes quickly.
  for (int32_t left = milliseconds;;) {
    const int32_t wait = std::min(left, slice);
    if (WaitOnce(wait)) return true;
    left -= wait;
    if (left <= 0) return false;
  }
}

bool TIdIOHandlerSocket::WaitOnce(int32_t milliseconds) {
  TIdSocketList sockets;
  sockets.Add(binding_->Handle);
  const int result = sockets.SelectRead(milliseconds);
  // A failed wait raises; taken for "no data" it would spin a wait without a
  // time limit for ever.
  GStack().CheckSocketResult(result);
  const bool readable = result == 1;
  // A slice that brought data pumps too once a whole slice has passed since
  // the last pump, so a peer that trickles its bytes cannot starve the
  // window; an answer that comes quickly is still read straight through.
  const bool due = readable && AntiFreeze::IsInUse() &&
                   std::chrono::steady_clock::now() - lastPump_ >= std::chrono::milliseconds(HookSlice());
  AntiFreeze::Pump(!readable, due);
  if (!readable || due) lastPump_ = std::chrono::steady_clock::now();
  return readable;
}

int32_t TIdIOHandlerSocket::Receive(void* buffer, int32_t length) {
  if (!Connected()) throw EIdClosedSocket();
  return GStack().WSRecv(binding_->Handle, buffer, length);
}

int32_t TIdIOHandlerSocket::Send(const void* buffer, int32_t length) {
  if (!Connected()) throw EIdClosedSocket();
  lastPump_ = std::chrono::steady_clock::now();
  return GStack().WSSend(binding_->Handle, buffer, length);
}
