// Window messages handled while a network call blocks the main thread,
// checked by the order of events: the scripted server answers only after it
// has seen the window handle a message posted during the wait.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "ScriptedPeer.h"
#include "base/Exception.h"
#include "http/IdHTTP.h"
#include "ui/Application.h"
#include "ui/IdAntiFreeze.h"

namespace {

// Only these two private messages get special handling in WindowProc. Every other message,
// including those from creating and destroying the window, goes to DefWindowProcA.
constexpr UINT kPing = WM_APP + 1;
constexpr UINT kClose = WM_APP + 2;
// The Content-Length of 3 matches the three-byte body "174", which is exactly the text each test
// expects FetchText to return.
const char kAnswer[] = "HTTP/1.1 200 OK\r\nContent-Length: 3\r\nConnection: close\r\n\r\n174";

// A hidden window that counts the pings it handles and, on kClose, tells
// the application to terminate as closing the main window would.
class PingWindow {
 public:
  // The window belongs to the thread that constructs the fixture, which is the test's main thread.
  // Its posted messages are dispatched only when that thread pumps its queue.
  PingWindow() {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = &PingWindow::WindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "KestranePingWindow";
    RegisterClassA(&windowClass);
    handle_ = CreateWindowExA(0, windowClass.lpszClassName, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                              windowClass.hInstance, nullptr);
    // The pointer is stored only after CreateWindowExA returns. Messages sent during creation
    // therefore find a null pointer, fail the self checks and go to DefWindowProcA.
    SetWindowLongPtrA(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~PingWindow() { DestroyWindow(handle_); }

  void Post(UINT message) { PostMessageA(handle_, message, 0, 0); }

  // Waits up to `timeout` for `count` pings to have been handled.
  bool WaitForPings(int count, std::chrono::milliseconds timeout) {
    // This is called from the peer's thread while WindowProc increments on the window's thread.
    // The predicate form rechecks pings_ under the mutex, so a ping handled before the wait began
    // still counts. A spurious wakeup cannot end the wait early. The result is false only if the
    // timeout passes with fewer than `count` pings.
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return pings_ >= count; });
  }
  int Pings() {
    std::lock_guard<std::mutex> lock(mutex_);
    return pings_;
  }

 private:
  // This runs on the window's thread each time one of its messages is dispatched. A ping bumps the
  // counter under the lock and wakes any waiter.
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<PingWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self && message == kPing) {
      std::lock_guard<std::mutex> lock(self->mutex_);
      ++self->pings_;
      self->changed_.notify_all();
      return 0;
    }
    if (self && message == kClose) {
      Application->Terminate();
      return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
  }

  HWND handle_ = nullptr;
  std::mutex mutex_;
  std::condition_variable changed_;
  int pings_ = 0;
};

// application_ is declared before window_, so the application is built before the window is
// created and destroyed after the window is destroyed.
class AntiFreezeTest : public testing::Test {
 protected:
  std::string Url(const ScriptedPeer& peer) {
    // The port comes from the peer, so each test talks to its own listener on the loopback
    // address.
    return "http://127.0.0.1:" + std::to_string(peer.Port()) + "/cgi-bin/kestrane.exe/getversion";
  }

  TApplication application_;
  PingWindow window_;
};

TEST_F(AntiFreezeTest, MessagePostedDuringTheWaitIsHandledBeforeTheResponse) {
  // The component lives on the test thread, which owns window_, for the whole fetch. The ping can
  // only be handled if something pumps this thread while FetchText waits.
  TIdAntiFreeze antiFreeze;
  bool handledInTime = false;
  // The peer posts the ping only after the whole request header has arrived. It then holds back
  // the answer until the ping is handled or kTimeLimit runs out, so the ping is pending while
  // FetchText is blocked.
  ScriptedPeer peer([&](PeerConnection& connection) {
    connection.ReceiveUntil("\r\n\r\n");
    window_.Post(kPing);
    handledInTime = window_.WaitForPings(1, std::chrono::milliseconds(ScriptedPeer::kTimeLimit));
    connection.Send(kAnswer);
  });
  TIdHTTP http;
  EXPECT_EQ(http.FetchText(Url(peer)), "174");
  ASSERT_TRUE(peer.WaitDone());
  EXPECT_EQ(peer.Failure(), "");
  // A late answer still lets FetchText return "174", so only handledInTime tells a pumped wait
  // from a blocked one.
  EXPECT_TRUE(handledInTime) << "the window did not handle its message while the request waited";
}

TEST_F(AntiFreezeTest, WithoutTheComponentOrOnAWorkerThreadNothingIsHandled) {
  // The first case has no component at all. The second has a component, but the fetch runs on a
  // worker thread, whose message loop cannot retrieve messages posted to window_, a window of the
  // test thread.
  for (const bool onWorker : {false, true}) {
    SCOPED_TRACE(onWorker ? "worker thread" : "no component");
    std::unique_ptr<TIdAntiFreeze> antiFreeze;
    if (onWorker) antiFreeze = std::make_unique<TIdAntiFreeze>();
    // This starts true, so the expectation fails if the peer never reached its wait.
    bool handledMeanwhile = true;
    // The count is read per iteration, so waiting for before + 1 watches only this iteration's
    // ping.
    const int before = window_.Pings();
    ScriptedPeer peer([&](PeerConnection& connection) {
      connection.ReceiveUntil("\r\n\r\n");
      window_.Post(kPing);
      // Several read slices long: a pump would have handled the message.
      handledMeanwhile = window_.WaitForPings(before + 1, std::chrono::milliseconds(1000));
      connection.Send(kAnswer);
    });
    std::string body;
    auto fetch = [&] {
      TIdHTTP http;
      body = http.FetchText(Url(peer));
    };
    if (onWorker) {
      std::thread worker(fetch);
      // join blocks the test thread without pumping, so window_'s queue is not served here either.
      worker.join();
    } else {
      fetch();
    }
    ASSERT_TRUE(peer.WaitDone());
    EXPECT_EQ(body, "174");
    EXPECT_FALSE(handledMeanwhile);
    // This drains the ping left pending by this iteration, so it cannot be handled during the next
    // iteration's wait and pass for that iteration's ping.
    application_.ProcessMessages();
  }
}

TEST_F(AntiFreezeTest, PumpHandlesEveryWaitingMessageOrOneWithoutPriority) {
  TIdAntiFreeze antiFreeze;
  for (int i = 0; i < 3; ++i) window_.Post(kPing);
  // Three pings wait before any pump. Without priority, ProcessPending handles just one of them.
  antiFreeze.SetApplicationHasPriority(false);
  antiFreeze.ProcessPending();
  EXPECT_EQ(window_.Pings(), 1);
  // With priority, the same call handles both remaining pings, three in all.
  antiFreeze.SetApplicationHasPriority(true);
  antiFreeze.ProcessPending();
  EXPECT_EQ(window_.Pings(), 3);
}

TEST_F(AntiFreezeTest, ClosingDuringARequestThatNeverEndsGivesItUpSilently) {
  TIdAntiFreeze antiFreeze;
  bool clientClosed = false;
  ScriptedPeer peer([&](PeerConnection& connection) {
    connection.ReceiveUntil("\r\n\r\n");
    window_.Post(kClose);
    // Never answers; the client must give up and close.
    clientClosed = connection.ReceiveOnce().empty();
  });
  TIdHTTP http;
  // With no read limit, only the component's reaction to the posted kClose can end FetchText.
  ASSERT_EQ(http.ReadTimeout, 0) << "the request would wait for ever";
  EXPECT_THROW(http.FetchText(Url(peer)), EAbort);
  EXPECT_TRUE(application_.Terminated());
  // The peer's thread is still blocked in ReceiveOnce until the connection closes, which is why
  // Disconnect comes before WaitDone.
  http.Disconnect();
  ASSERT_TRUE(peer.WaitDone());
  EXPECT_TRUE(clientClosed);
}

}  // namespace
