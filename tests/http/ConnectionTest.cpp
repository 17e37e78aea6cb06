// The connection against scripted peers on real loopback sockets.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "ScriptedPeer.h"
#include "http/IdAntiFreezeHook.h"
#include "http/IdException.h"
#include "http/IdTCPClient.h"

namespace {

// A responsiveness hook in use while it exists, counting its pumps.
class TestHook : public TIdAntiFreezeHook {
 public:
  // Setting the slot on construction and clearing it on destruction makes the hook in use for
  // exactly its lifetime; because the destructor always writes nullptr, two nested TestHooks would
  // leave the slot empty after the inner one ends.
  explicit TestHook(int32_t idleTimeOut = 250) : idleTimeOut_(idleTimeOut) { AntiFreeze::SetCurrent(this); }
  ~TestHook() override { AntiFreeze::SetCurrent(nullptr); }
  bool IsInUse() override { return true; }
  int32_t IdleTimeOut() override { return idleTimeOut_; }
  // Each pump is counted once, by its arguments: a forced pump after a busy slice, an idle slice,
  // or an unforced busy one.
  void Pump(bool idle, bool force) override {
    if (!idle && force) {
      ++forcedPumps;
    } else {
      ++(idle ? idlePumps : busyPumps);
    }
  }

  int idlePumps = 0;
  int busyPumps = 0;
  // Pumps after a slice that brought data, which a component set to pump
  // only when idle still honours.
  int forcedPumps = 0;

 private:
  int32_t idleTimeOut_;
};

// A stream that remembers the largest size it was ever given.
class WatchedStream : public TMemoryStream {
 public:
  // Size is read after the write, so growth from writing past the end is caught as well as growth
  // from the position.
  int32_t Write(const void* buffer, int32_t count) override {
    const int32_t written = TMemoryStream::Write(buffer, count);
    largest = std::max(largest, Size());
    return written;
  }
  // The size is recorded before resizing, so a size asked for counts even when the data for it
  // never arrives.
  void SetSize(int32_t size) override {
    largest = std::max(largest, size);
    TMemoryStream::SetSize(size);
  }
  // Copies exactly Size bytes from Memory, so zero bytes inside the data are kept.
  std::string Text() { return std::string(Memory(), static_cast<size_t>(Size())); }

  int32_t largest = 0;
};

class ConnectionTest : public testing::Test {
 protected:
  // Points the client at the peer's listening port and connects; the host can be a name to
  // exercise resolution.
  void ConnectTo(const ScriptedPeer& peer, const std::string& host = "127.0.0.1") {
    client_.SetHost(host);
    client_.SetPort(peer.Port());
    client_.Connect();
  }

  // Waits for the peer's script and reports its failure.
  static void ExpectPeerDone(ScriptedPeer& peer) {
    // ASSERT_TRUE returns from this helper only, so the calling test goes on after a peer that did
    // not end, with the failure recorded.
    ASSERT_TRUE(peer.WaitDone()) << "the peer's script did not end";
    EXPECT_EQ(peer.Failure(), "");
  }

  TIdTCPClient client_;
};

TEST_F(ConnectionTest, RefusedConnect) {
  // Error 10061 with its text; the message is expected to be the same whether the connect ran
  // directly or on the worker.
  const std::string refused = "Socket Error # 10061\r\nConnection refused.";
  client_.SetHost("127.0.0.1");
  // UnusedPort gives a port where nothing listens, so the connect is refused.
  client_.SetPort(UnusedPort());
  try {
    client_.Connect();
    FAIL() << "connected to a port where nothing listens";
  } catch (const EIdSocketError& error) {
    EXPECT_EQ(error.LastError, 10061);
    EXPECT_EQ(error.Message(), refused);
  }
  EXPECT_FALSE(client_.IsConnected());

  // With the hook in use the connect runs on the worker, which passes on the
  // message only.
  TestHook hook;
  // The same refusal now arrives as EIdConnectException, which carries the text but no error code
  // to check.
  try {
    client_.Connect();
    FAIL() << "connected to a port where nothing listens";
  } catch (const EIdConnectException& error) {
    EXPECT_EQ(error.Message(), refused);
  }
  EXPECT_GE(hook.idlePumps, 1) << "the connect wait did not pump";
  EXPECT_FALSE(client_.IsConnected());
}

TEST_F(ConnectionTest, NameWithoutAddress) {
  std::vector<std::string> statuses;
  client_.OnStatus = [&](TIdComponent&, TIdStatus, const std::string& text) { statuses.push_back(text); };
  // kUnresolvableHost has an empty label, which resolution rejects with error 11001.
  client_.SetHost(kUnresolvableHost);
  client_.SetPort(80);
  try {
    client_.Connect();
    FAIL() << "a name with an empty label resolved";
  } catch (const EIdSocketError& error) {
    EXPECT_EQ(error.LastError, 11001);
    EXPECT_EQ(error.Message(), "Socket Error # 11001\r\nHost not found.");
  }
  // Only the resolving status is reported, since the failure comes before any connecting status.
  EXPECT_EQ(statuses, std::vector<std::string>{std::string("Resolving hostname ") + kUnresolvableHost + "."});
}

TEST_F(ConnectionTest, LocalhostInAnyCaseConnectsTo127001) {
  for (const char* name : {"localhost", "LocalHost", "LOCALHOST"}) {
    SCOPED_TRACE(name);
    // The peer reads until the farewell line, so its script ends only once the client has written
    // it.
    ScriptedPeer peer([](PeerConnection& connection) { connection.ReceiveUntil("bye\r\n"); });
    std::vector<std::string> statuses;
    int disconnected = 0;
    client_.OnStatus = [&](TIdComponent&, TIdStatus, const std::string& text) { statuses.push_back(text); };
    client_.OnDisconnected = [&](TIdComponent&) { ++disconnected; };
    ConnectTo(peer, name);
    EXPECT_TRUE(client_.IsConnected());
    client_.WriteLine("bye");
    client_.Disconnect();
    EXPECT_FALSE(client_.IsConnected());
    EXPECT_EQ(client_.IOHandler(), nullptr) << "the owned I/O layer outlived Disconnect";
    // Five statuses in order: resolving with the name as given, connecting to the resolved
    // address, connected, then the two steps of Disconnect.
    const std::vector<std::string> expected{"Resolving hostname " + std::string(name) + ".", "Connecting to 127.0.0.1.",
                                            "Connected.", "Disconnecting.", "Disconnected."};
    EXPECT_EQ(statuses, expected);
    // OnDisconnected fires once per Disconnect, even across the loop's three connections on one
    // client.
    EXPECT_EQ(disconnected, 1);
    ExpectPeerDone(peer);
  }
}

TEST_F(ConnectionTest, ConnectWhileConnected) {
  // The peer blocks in one receive until the client disconnects.
  ScriptedPeer peer([](PeerConnection& connection) { connection.ReceiveOnce(); });
  ConnectTo(peer);
  try {
    client_.Connect();
    FAIL() << "a second connect went through";
  } catch (const EIdAlreadyConnected& error) {
    EXPECT_STREQ(error.what(), "Already connected.");
  }
  // The refused second connect leaves the first connection open and usable.
  EXPECT_TRUE(client_.IsConnected());
  client_.Disconnect();
  ExpectPeerDone(peer);
}

TEST_F(ConnectionTest, LocalBindingFailures) {
  ScriptedPeer busy([](PeerConnection&) {});  // its listener holds a port
  const int32_t port = busy.Port();
  struct Row {
    const char* name;
    int32_t boundPort, min, max;
    std::string message;
  };
  // Binding to the taken port fails outright; a range with min above max is refused with its
  // bounds shown as given; a range whose only port is taken gives the range message with both
  // bounds.
  const Row rows[] = {
      {"port in use", port, 0, 0, "Could not bind socket. Address and port are already in use."},
      {"range upside down", 0, 10, 5, "Invalid Port Range (10 - 5)"},
      {"range all in use", 0, port, port,
       "Can not bind in port range (" + std::to_string(port) + " - " + std::to_string(port) + ")"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    client_.SetHost("127.0.0.1");
    // The target port never matters here: each row fails while binding locally, before any
    // connect.
    client_.SetPort(UnusedPort());
    client_.BoundIP = "127.0.0.1";
    client_.BoundPort = row.boundPort;
    client_.BoundPortMin = row.min;
    client_.BoundPortMax = row.max;
    try {
      client_.Connect();
      FAIL() << "bound to a port that was not free";
    } catch (const EIdSocketHandleError& error) {
      EXPECT_EQ(error.Message(), row.message);
    }
    EXPECT_FALSE(client_.IsConnected());
  }
}

TEST_F(ConnectionTest, LineEndings) {
  struct Row {
    const char* name;
    std::string bytes;
    std::string line;
  };
  // A line ends at LF; only a CR right before the LF is dropped, so a CR elsewhere, or the first
  // of two, stays in the line.
  const Row rows[] = {
      {"CR LF", "abc\r\n", "abc"},     {"LF", "abc\n", "abc"},     {"CR CR LF keeps one CR", "abc\r\r\n", "abc\r"},
      {"CR inside", "a\rb\n", "a\rb"}, {"empty line", "\r\n", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row is followed by "next\n", proving the first read took exactly its terminator and
    // nothing after it.
    ScriptedPeer peer([&](PeerConnection& connection) { connection.Send(row.bytes + "next\n"); });
    ConnectTo(peer);
    EXPECT_EQ(client_.ReadLine(), row.line);
    EXPECT_EQ(client_.ReadLine(), "next");
    // Neither line was cut short by a close, so the empty flag stays false.
    EXPECT_FALSE(client_.ReadLnEmpty());
    client_.Disconnect();
    ExpectPeerDone(peer);
  }
}

TEST_F(ConnectionTest, LongLines) {
  // 16384 characters is the longest line the client takes whole.
  const std::string longest(16384, 'x');
  struct Row {
    const char* name;
    TIdMaxLineAction action;
    std::string sent;
    std::vector<std::string> lines;  // empty: the first read raises
    bool split;
  };
  // With maException a line over 16384 characters raises; with maSplit the first 16384 come back
  // as a line, the split is flagged and the rest is the next line, so a 32768-character run gives
  // two full pieces.
  const Row rows[] = {
      {"16384 accepted", TIdMaxLineAction::maException, longest + "\n", {longest}, false},
      {"16385 refused", TIdMaxLineAction::maException, longest + "y\n", {}, false},
      {"16385 split", TIdMaxLineAction::maSplit, longest + "y\n", {longest, "y"}, true},
      {"no terminator in sight", TIdMaxLineAction::maSplit, longest + longest + "\n", {longest, longest}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ScriptedPeer peer([&](PeerConnection& connection) { connection.Send(row.sent + "tail\n"); });
    ConnectTo(peer);
    client_.MaxLineAction = row.action;
    if (row.lines.empty()) {
      try {
        client_.ReadLine();
        FAIL() << "a line of 16385 characters was accepted";
      } catch (const EIdReadLnMaxLineLengthExceeded& error) {
        EXPECT_STREQ(error.what(), "Max line length exceeded.");
      }
    } else {
      EXPECT_EQ(client_.ReadLine(), row.lines[0]);
      // ReadLnSplit tells whether that first line was a cut piece rather than a complete line.
      EXPECT_EQ(client_.ReadLnSplit(), row.split);
      for (size_t i = 1; i < row.lines.size(); ++i) EXPECT_EQ(client_.ReadLine(), row.lines[i]);
      // Reading "tail" afterwards proves each split consumed exactly its own bytes.
      EXPECT_EQ(client_.ReadLine(), "tail");
    }
    client_.Disconnect();
    ExpectPeerDone(peer);
  }
}

TEST_F(ConnectionTest, PeerSendsAPartialLineAndCloses) {
  ScriptedPeer peer([](PeerConnection& connection) { connection.Send("abc"); });
  int disconnected = 0;
  client_.OnDisconnected = [&](TIdComponent&) { ++disconnected; };
  ConnectTo(peer);
  // A close before any terminator gives an empty line and leaves "abc" in the input buffer instead
  // of returning it.
  EXPECT_EQ(client_.ReadLine(), "");
  EXPECT_TRUE(client_.ReadLnEmpty());
  EXPECT_EQ(client_.InputBuffer().Size(), 3);
  EXPECT_EQ(disconnected, 1) << "the peer's close was not noticed within the read";
  // The close seen inside ReadLine disconnected the client; checking the count again after
  // IsConnected shows that call did not fire OnDisconnected a second time.
  EXPECT_FALSE(client_.IsConnected());
  EXPECT_EQ(disconnected, 1);
  // Once the connection is closed, even the three buffered bytes give no line: the next read
  // raises.
  try {
    client_.ReadLine();
    FAIL() << "read a line from a closed connection";
  } catch (const EIdConnClosedGracefully& error) {
    EXPECT_STREQ(error.what(), "Connection Closed Gracefully.");
  }
  ExpectPeerDone(peer);
}

TEST_F(ConnectionTest, PeerCloseIsFoundByAPoll) {
  ScriptedPeer peer([](PeerConnection&) {});
  int disconnected = 0;
  client_.OnDisconnected = [&](TIdComponent&) { ++disconnected; };
  ConnectTo(peer);
  ExpectPeerDone(peer);  // the peer's socket is closed now
  EXPECT_TRUE(client_.IsConnected()) << "no receive has seen the close yet";
  // A poll that reads nothing still finds the close, disconnects and fires OnDisconnected once.
  client_.PollPeerClosed(false);
  EXPECT_FALSE(client_.IsConnected());
  EXPECT_EQ(disconnected, 1);
}

TEST_F(ConnectionTest, ReadUntilClose) {
  // 100000 bytes of cycling letters, so any lost, doubled or reordered piece shows up in the
  // comparison.
  std::string body(100000, '\0');
  for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>('a' + i % 26);
  ScriptedPeer peer([&](PeerConnection& connection) { connection.Send(body); });
  ConnectTo(peer);
  WatchedStream stream;
  // Count -1 with true reads until the peer closes; that close ends the read without raising and
  // leaves nothing buffered.
  client_.ReadIntoStream(stream, -1, true);
  EXPECT_EQ(stream.Size(), 100000);
  EXPECT_TRUE(stream.Text() == body);
  EXPECT_EQ(client_.InputBuffer().Size(), 0);
  ExpectPeerDone(peer);
}

TEST_F(ConnectionTest, CountedReadThatMeetsTheClose) {
  const std::string sent(600, 'q');
  struct Row {
    const char* name;
    int32_t count;
    std::string header;  // sent before the bytes
    int32_t streamed;    // buffered with the count, so taken before the wait
  };
  // The 600 bytes sent fall short of every count. A count from the caller streams nothing before
  // the close, leaving all 600 buffered; with -1 the count is read from the wire as the 4-byte
  // header 0x7FFFFFFF, and the 600 bytes buffered with it are streamed first.
  const Row rows[] = {
      {"count 1000", 1000, "", 0},
      {"count of 2 GB from the caller", 2000000000, "", 0},
      {"count of 2 GB from the wire", -1, std::string("\x7F\xFF\xFF\xFF", 4), 600},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ScriptedPeer peer([&](PeerConnection& connection) { connection.Send(row.header + sent); });
    ConnectTo(peer);
    WatchedStream stream;
    try {
      client_.ReadIntoStream(stream, row.count);
      FAIL() << "a counted read ended without its bytes";
    } catch (const EIdConnClosedGracefully&) {
    }
    EXPECT_EQ(stream.Size(), row.streamed);
    EXPECT_EQ(stream.largest, row.streamed) << "the stream was sized for bytes that never came";
    // Whatever was not streamed stays in the input buffer: 600 less the streamed bytes.
    EXPECT_EQ(client_.InputBuffer().Size(), 600 - row.streamed);
    client_.Disconnect();
    ExpectPeerDone(peer);
  }
}

TEST_F(ConnectionTest, CountedReadWritesAtThePositionAndCutsThere) {
  ScriptedPeer peer([](PeerConnection& connection) { connection.Send("abcde"); });
  ConnectTo(peer);
  WatchedStream stream;
  // Ten bytes, then position 2: the three bytes read overwrite from there and the stream is cut
  // right after them, giving "01abc" rather than "01abc56789".
  stream.Write("0123456789", 10);
  stream.SetPosition(2);
  client_.ReadIntoStream(stream, 3);
  EXPECT_EQ(stream.Text(), "01abc");
  EXPECT_EQ(client_.ReadLine(), "");  // "de" stays buffered until the close
  // Extract takes the two remaining bytes out of the buffer, showing that the counted read took
  // exactly 3.
  EXPECT_EQ(client_.InputBuffer().Extract(2), "de");
  ExpectPeerDone(peer);
}

TEST_F(ConnectionTest, StreamRoundTripWithCounts) {
  ScriptedPeer peer([](PeerConnection& connection) {
    // Echoes the counted block back: 4 bytes of count, then 70000 bytes.
    std::string all;
    while (all.size() < 4 + 70000) all += connection.ReceiveOnce();
    // Sends back the count prefix and the data just as received, so the client reads its own count
    // first.
    connection.Send(all);
  });
  ConnectTo(peer);
  TMemoryStream out;
  std::string data(70000, '\0');
  // i * 7 cast to char runs through every byte value, zeros and bytes above 127 included.
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7);
  out.Write(data.data(), static_cast<int32_t>(data.size()));
  // With both flags set the data goes out preceded by a 4-byte count, which ReadInteger32 reads
  // back as 70000.
  client_.WriteFromStream(out, true, true);
  EXPECT_EQ(client_.ReadInteger32(), 70000);
  WatchedStream in;
  client_.ReadIntoStream(in, 70000);
  EXPECT_TRUE(in.Text() == data);
  ExpectPeerDone(peer);
}

TEST_F(ConnectionTest, BufferedHeadGoesOutAsOneSend) {
  const std::string head =
      "GET /cgi-bin/kestrane.exe/getversion HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: text/html\r\n\r\n";
  std::string firstReceive;
  ScriptedPeer peer([&](PeerConnection& connection) { firstReceive = connection.ReceiveOnce(); });
  ConnectTo(peer);
  // Lines written while buffering stay in the client until EndWriteBuffering sends them together,
  // so the peer's single receive holds the whole head.
  client_.BeginWriteBuffering();
  client_.WriteLine("GET /cgi-bin/kestrane.exe/getversion HTTP/1.1");
  client_.WriteLine("Host: 127.0.0.1");
  client_.WriteLine("Accept: text/html");
  client_.WriteLine("");
  EXPECT_TRUE(client_.WriteBuffering());
  client_.EndWriteBuffering();
  EXPECT_FALSE(client_.WriteBuffering());
  ExpectPeerDone(peer);
  EXPECT_EQ(firstReceive, head);
}

TEST_F(ConnectionTest, ReadsAndWritesWithoutAConnection) {
  try {
    // With no connection both writes and reads raise EIdNotConnected.
    client_.WriteLine("GET / HTTP/1.1");
    FAIL() << "wrote on a connection that was never opened";
  } catch (const EIdNotConnected& error) {
    EXPECT_STREQ(error.what(), "Not Connected");
  }
  EXPECT_THROW(client_.ReadLine(), EIdNotConnected);
  EXPECT_FALSE(client_.IsConnected());
}

TEST_F(ConnectionTest, ResetWhileReading) {
#ifdef _WIN32
  GTEST_SKIP() << "Wine hands this reset to the receive as a graceful close (0 bytes); the host build checks the "
                  "error text";
#endif
  // The peer resets the connection, so the client's read must report error 10054 instead of a
  // graceful close.
  ScriptedPeer peer([](PeerConnection& connection) { connection.Reset(); });
  ConnectTo(peer);
  client_.WriteLine("go");
  try {
    client_.ReadLine();
    FAIL() << "the reset went unnoticed";
  } catch (const EIdSocketError& error) {
    EXPECT_EQ(error.Message(), "Socket Error # 10054\r\nConnection reset by peer.");
  }
  ExpectPeerDone(peer);
}

TEST_F(ConnectionTest, ReadTimeoutWaitsInHookSlices) {
  ScriptedPeer peer([](PeerConnection& connection) { connection.ReceiveOnce(); });
  ConnectTo(peer);
  // The hook is made after connecting, so only the read's wait runs in its 30 ms slices.
  TestHook hook(30);
  // The wait is cut into slices no longer than the hook's idle timeout, the last one taking only
  // the time that remains.
  client_.ReadTimeout = 100;
  try {
    client_.ReadLine();
    FAIL() << "a read with nothing to read returned";
  } catch (const EIdReadTimeout& error) {
    EXPECT_STREQ(error.what(), "Read Timeout");
  }
  EXPECT_EQ(hook.idlePumps, 4) << "100 ms in 30 ms slices: 30, 30, 30, 10";
  client_.Disconnect();
  ExpectPeerDone(peer);
}

TEST_F(ConnectionTest, HookedConnectThenDataEndsTheWait) {
  ScriptedPeer peer([](PeerConnection& connection) {
    connection.ReceiveUntil("hello\r\n");
    connection.Send("welcome\r\n");
  });
  // The peer answers only after hello, so every slice of the connect wait is idle.
  TestHook hook(50);
  ConnectTo(peer);  // on the worker, in 50 ms slices
  EXPECT_GE(hook.idlePumps, 1);
  client_.WriteLine("hello");
  EXPECT_EQ(hook.busyPumps, 1) << "one pump after the send";
  EXPECT_EQ(client_.ReadLine(), "welcome");
  ExpectPeerDone(peer);
}

// Data that keeps coming in small pieces never leaves the hook without a
// pump for longer than its slice; an answer that comes at once is read
// through without one.
TEST_F(ConnectionTest, TricklingDataStillPumpsOncePerSlice) {
  // The first answer comes at once; the second is up to 40 dots trickled 20 ms apart, the loop
  // stopping early if Trickle fails, then the line end.
  ScriptedPeer peer([](PeerConnection& connection) {
    connection.ReceiveUntil("ask\r\n");
    connection.Send("quick\r\n");
    connection.ReceiveUntil("again\r\n");
    for (int i = 0; i < 40 && connection.Trickle('.', 20); ++i) {
    }
    connection.Send("\r\n");
  });
  ConnectTo(peer);
  // 200 ms slices: far shorter than the trickle, far longer than the quick reply.
  TestHook hook(200);
  client_.WriteLine("ask");
  EXPECT_EQ(client_.ReadLine(), "quick");
  EXPECT_EQ(hook.forcedPumps, 0) << "a pump came between the request and its quick answer";
  client_.WriteLine("again");
  // Every slice of the trickle brings data, so no wait ends idle; the forced pumps count how often
  // the hook still got a turn.
  EXPECT_EQ(client_.ReadLine(), std::string(40, '.'));
  EXPECT_GE(hook.forcedPumps, 2) << "800 ms of trickling data in 200 ms slices";
  ExpectPeerDone(peer);
}

// Past the read deadline a read takes what has already come (a window
// handler may have held the reads meanwhile) and waits for nothing more.
TEST_F(ConnectionTest, ReadDeadlineTakesWhatHasComeAndWaitsNoMore) {
  ScriptedPeer peer([](PeerConnection& connection) {
    connection.ReceiveUntil("go\r\n");
    connection.Send("ready\r\n");
    connection.ReceiveOnce();  // the client's close
  });
  ConnectTo(peer);
  client_.WriteLine("go");
  // Waits until the reply has reached the socket, so it is there to be read once the deadline has
  // passed.
  ASSERT_TRUE(client_.IOHandler()->WaitReadable(ScriptedPeer::kTimeLimit));
  // A limit of 0 leaves no time before the read deadline.
  client_.LimitReadsTo(0);
  // The line that has already come is still returned past the deadline.
  EXPECT_EQ(client_.ReadLine(), "ready");
  EXPECT_THROW(client_.ReadLine(), EIdReadTimeout) << "the peer sends nothing more";
  client_.Disconnect();
  ExpectPeerDone(peer);
}

TEST_F(ConnectionTest, ConnectTimeoutJoinsTheWorker) {
  // The listener's queue is full, so the connect is neither accepted nor refused and only the
  // timeout ends it.
  StalledListener listener;
  client_.SetHost("127.0.0.1");
  client_.SetPort(listener.Port());
  // Threads are counted before and after, so a connect worker left running past the timeout shows
  // up.
  const int threadsBefore = ThreadCount();
  try {
    // Connect(300) bounds the wait to 300 ms.
    client_.Connect(300);
    FAIL() << "connected to a listener whose queue is full";
  } catch (const EIdConnectTimeout& error) {
    EXPECT_STREQ(error.what(), "Connect timed out.");
  }
  EXPECT_EQ(ThreadCount(), threadsBefore) << "the connect worker outlived the connect";
  EXPECT_FALSE(client_.IsConnected());
}

}  // namespace
