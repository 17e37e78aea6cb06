// The client against canned responses on loopback: framing, status policy,
// connection reuse, cookies, authentication, and what a hostile server may
// send.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "CannedServer.h"
#include "http/IdHTTP.h"
#include "http/IdHTTPException.h"

namespace {

const std::string kOk = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";

// The value of the `name` line of a request head; empty when it has none.
std::string LineOf(const std::string& head, const std::string& name) {
  const std::string start = "\r\n" + name + ": ";
  const size_t at = head.find(start);
  if (at == std::string::npos) return "";
  const size_t from = at + start.size();
  return head.substr(from, head.find("\r\n", from) - from);
}

TEST(HttpResponseTest, FetchOutcomes) {
  struct Row {
    const char* name;
    std::string response;  // sent, then the server closes
    std::string result;    // FetchText's text, or "Class: message" of its error
  };
  const std::string kStatus = "HTTP/1.1 200 OK\r\n";
  const std::vector<Row> rows = {
      {"length", kStatus + "Content-Length: 5\r\n\r\n174,1", "174,1"},
      {"length, peer closes early", kStatus + "Content-Length: 10\r\n\r\n174",
       "EIdConnClosedGracefully: Connection Closed Gracefully."},
      {"length, peer closes after the head", kStatus + "Content-Length: 5\r\n\r\n",
       "EIdConnClosedGracefully: Connection Closed Gracefully."},
      {"length at the ceiling", kStatus + "Content-Length: 65536\r\n\r\n" + std::string(65536, 'k'),
       std::string(65536, 'k')},
      {"until close", kStatus + "Connection: close\r\n\r\n174,12\r\nmore", "174,12\r\nmore"},
      {"chunked", kStatus + "Transfer-Encoding: chunked\r\n\r\n3\r\n174\r\n0\r\n\r\n", "174"},
      {"chunked, two chunks and a spaced extension",
       kStatus + "Transfer-Encoding: chunked\r\n\r\n3 ;x=y\r\n174\r\nA\r\n,1234567,8\r\n0\r\n\r\n", "174,1234567,8"},
      {"chunk extension right after the digits",
       kStatus + "Transfer-Encoding: chunked\r\n\r\n3;x=1\r\n174\r\n0\r\n\r\n", "174"},
      {"chunked in any case", kStatus + "Transfer-Encoding: Chunked\r\n\r\n3\r\n174\r\n0\r\n\r\n", "174"},
      // Only a final "chunked" frames a body the client can hand back.
      {"chunked among other codings", kStatus + "Transfer-Encoding: x-dummy, CHUNKED\r\n\r\n3\r\n174\r\n0\r\n\r\n",
       "EIdHTTPResponseError: The response uses a transfer coding other than chunked: 'x-dummy, CHUNKED'."},
      {"compressed, then chunked",
       kStatus + "Transfer-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n\r\n1\r\n\x1f\r\n0\r\n\r\n",
       "EIdHTTPResponseError: The response uses a transfer coding other than chunked: 'gzip, chunked'."},
      {"chunked, then compressed", kStatus + "Transfer-Encoding: chunked, gzip\r\n\r\n\x1f\x8b",
       "EIdHTTPResponseError: The response uses a transfer coding other than chunked: 'chunked, gzip'."},
      {"chunked twice", kStatus + "Transfer-Encoding: chunked, chunked\r\n\r\n3\r\n174\r\n0\r\n\r\n",
       "EIdHTTPResponseError: The response uses a transfer coding other than chunked: 'chunked, chunked'."},
      {"chunked only inside another coding's name", kStatus + "Transfer-Encoding: unchunked\r\n\r\n3\r\n174\r\n",
       "EIdHTTPResponseError: The response uses a transfer coding other than chunked: 'unchunked'."},
      {"empty coding", kStatus + "Transfer-Encoding: \r\nContent-Length: 3\r\n\r\n174",
       "EIdHTTPResponseError: The response uses a transfer coding other than chunked: ''."},
      {"coding with control bytes", kStatus + "Transfer-Encoding: x\x07\x1b[2Jy\r\n\r\n174",
       "EIdHTTPResponseError: The response uses a transfer coding other than chunked: 'x??[2Jy'."},
      {"chunk data longer than its size", kStatus + "Transfer-Encoding: chunked\r\n\r\n3\r\n1745\r\n0\r\n\r\n",
       "EIdHTTPResponseError: The response has a chunk longer than its chunk size."},
      {"chunk data without its line end", kStatus + "Transfer-Encoding: chunked\r\n\r\n3\r\n1740\r\n\r\n",
       "EIdHTTPResponseError: The response has a chunk longer than its chunk size."},
      {"chunk data with a bare LF", kStatus + "Transfer-Encoding: chunked\r\n\r\n3\r\n174\n0\r\n\r\n", "174"},
      {"trailer section", kStatus + "Transfer-Encoding: chunked\r\n\r\n3\r\n174\r\n0\r\nX-Sum: 1\r\nX-More: 2\r\n\r\n",
       "174"},
      {"trailer line cut short", kStatus + "Transfer-Encoding: chunked\r\n\r\n3\r\n174\r\n0\r\nX-Su",
       "EIdConnClosedGracefully: Connection Closed Gracefully."},
      {"chunk size line cut short", kStatus + "Transfer-Encoding: chunked\r\n\r\n3\r\n174\r\n0",
       "EIdConnClosedGracefully: Connection Closed Gracefully."},
      {"close inside the trailer section", kStatus + "Transfer-Encoding: chunked\r\n\r\n3\r\n174\r\n0\r\nX-Sum: 1\r\n",
       "EIdConnClosedGracefully: Connection Closed Gracefully."},
      // The coding frames the body, not the length.
      {"chunked and a length", kStatus + "Transfer-Encoding: chunked\r\nContent-Length: 2\r\n\r\n3\r\n174\r\n0\r\n\r\n",
       "174"},
      {"chunk size that is not hexadecimal", kStatus + "Transfer-Encoding: chunked\r\n\r\nxyz\r\n174\r\n0\r\n\r\n",
       "EIdHTTPResponseError: The response has an invalid chunk size: 'xyz'."},
      {"chunk size line without a size", kStatus + "Transfer-Encoding: chunked\r\n\r\n3\r\n174\r\n;x=1\r\n0\r\n\r\n",
       "EIdHTTPResponseError: The response has an invalid chunk size: ';x=1'."},
      {"zero length", kStatus + "Content-Length: 0\r\n\r\n", ""},
      {"blank before a length's colon", kStatus + "Content-Length : 3\r\n\r\n174,1",
       "EIdHTTPResponseError: The response has a blank before the colon of 'Content-Length'."},
      {"blank before a coding's colon", kStatus + "Transfer-Encoding\t: chunked\r\n\r\n3\r\n174\r\n0\r\n\r\n",
       "EIdHTTPResponseError: The response has a blank before the colon of 'Transfer-Encoding'."},
      {"blank before another field's colon", kStatus + "X-Kestrane : 1\r\nContent-Length: 2\r\n\r\nok", "ok"},
      {"equal lengths", kStatus + "Content-Length: 3, 3\r\nContent-Length: 03\r\n\r\n174", "174"},
      {"differing lengths", kStatus + "Content-Length: 3\r\nContent-Length: 5\r\n\r\n174,1",
       "EIdHTTPResponseError: The response has differing Content-Length values: '3, 5'."},
      {"differing lengths in one line", kStatus + "Content-Length: 5, 3\r\n\r\n174,1",
       "EIdHTTPResponseError: The response has differing Content-Length values: '5, 3'."},
      {"length with a sign", kStatus + "Content-Length: +3\r\n\r\n174",
       "EIdHTTPResponseError: The response has an invalid Content-Length: '+3'."},
      {"hexadecimal length", kStatus + "Content-Length: 0x3\r\n\r\n174",
       "EIdHTTPResponseError: The response has an invalid Content-Length: '0x3'."},
      {"length after a dollar", kStatus + "Content-Length: $3\r\n\r\n174",
       "EIdHTTPResponseError: The response has an invalid Content-Length: '$3'."},
      {"empty length", kStatus + "Content-Length: \r\n\r\n174",
       "EIdHTTPResponseError: The response has an invalid Content-Length: ''."},
      {"204 with bytes after it", "HTTP/1.1 204 No Content\r\n\r\nstray", ""},
      {"no reason phrase", "HTTP/1.1 200\r\nContent-Length: 2\r\n\r\nok", "ok"},
      {"HTTP/1.0 without length", "HTTP/1.0 200 OK\r\n\r\nold", "old"},
      {"empty first line", "\r\n\r\n", "EIdHTTPProtocolException: The server's answer has no status line."},
      {"not a status line", "hello there\r\n\r\n", "EIdHTTPProtocolException: hello there"},
      {"another protocol's status line", "ICY 200 OK\r\nContent-Length: 2\r\n\r\nok",
       "EIdHTTPProtocolException: ICY 200 OK"},
      {"status line without a version", "XYZ 200\r\nContent-Length: 2\r\n\r\nok", "EIdHTTPProtocolException: XYZ 200"},
      {"hexadecimal status", "HTTP/1.1 0xC8\r\nContent-Length: 2\r\n\r\nok", "EIdHTTPProtocolException: HTTP/1.1 0xC8"},
      // Interim answers are skipped, whatever their code; 101 is final.
      {"102 and 103 before the answer",
       "HTTP/1.1 102 Processing\r\n\r\nHTTP/1.1 103 Early Hints\r\nLink: </v.css>\r\n\r\n" + kOk, "ok"},
      {"101", "HTTP/1.1 101 Switching Protocols\r\nUpgrade: kestrane\r\n\r\nok",
       "EIdHTTPProtocolException: HTTP/1.1 101 Switching Protocols"},
      {"Location on a 200", kStatus + "Location: /else\r\nContent-Length: 2\r\n\r\nok",
       "EIdHTTPProtocolException: HTTP/1.1 200 OK"},
      {"301", "HTTP/1.1 301 Moved Permanently\r\nLocation: /else\r\nContent-Length: 0\r\n\r\n",
       "EIdHTTPProtocolException: HTTP/1.1 301 Moved Permanently"},
      {"304 without a body", "HTTP/1.1 304 Not Modified\r\n\r\n",
       "EIdHTTPProtocolException: HTTP/1.1 304 Not Modified"},
      {"close during a chunk", kStatus + "Transfer-Encoding: chunked\r\n\r\nA\r\n12345",
       "EIdConnClosedGracefully: Connection Closed Gracefully."},
      {"close before the status line ends", "HTTP/1.1 20", "EIdConnClosedGracefully: Connection Closed Gracefully."},
      {"close inside the head", kStatus + "Server: x\r\n", "EIdException: Undefined situation"},
      {"close inside a later header line", kStatus + "Server: x\r\nX-Cut: 1", "EIdException: Undefined situation"},
      {"close inside the first header line", kStatus + "Serv",
       "EIdConnClosedGracefully: Connection Closed Gracefully."},
      // Malformed values in headers the check does not use.
      {"Content-Range beyond 32 bits", kStatus + "Content-Range: bytes 0-99999999999/5\r\nContent-Length: 2\r\n\r\nok",
       "ok"},
      {"Content-Range unsatisfied", kStatus + "Content-Range: bytes */5\r\nContent-Length: 2\r\n\r\nok", "ok"},
      {"Set-Cookie2 with a bad port list",
       kStatus + "Set-Cookie2: a=1; Version=1; Port=\"80,eighty\"\r\nContent-Length: 2\r\n\r\nok", "ok"},
      {"unreadable dates",
       kStatus + "Date: someday\r\nExpires: 99999999999\r\nLast-Modified: ?\r\nContent-Length: 2\r\n\r\nok", "ok"},
      // What a hostile server may send: every size is checked before it is used.
      {"length beyond the ceiling", kStatus + "Content-Length: 2000000000\r\n\r\nab",
       "EIdHTTPResponseError: The response body is longer than 65536 bytes."},
      {"length beyond 32 bits", kStatus + "Content-Length: 99999999999\r\n\r\nab",
       "EIdHTTPResponseError: The response has an invalid Content-Length: '99999999999'."},
      {"negative length", kStatus + "Content-Length: -5\r\n\r\nab",
       "EIdHTTPResponseError: The response has an invalid Content-Length: '-5'."},
      {"chunk of 2^31 - 1", kStatus + "Transfer-Encoding: chunked\r\n\r\n7fffffff\r\nab",
       "EIdHTTPResponseError: The response body is longer than 65536 bytes."},
      {"chunk of 2^32 - 1", kStatus + "Transfer-Encoding: chunked\r\n\r\nFFFFFFFF\r\nab",
       "EIdHTTPResponseError: The response body is longer than 65536 bytes."},
      {"chunk beyond 64 bits", kStatus + "Transfer-Encoding: chunked\r\n\r\n1fffffffffffffffff\r\nab",
       "EIdHTTPResponseError: The response body is longer than 65536 bytes."},
      {"chunks adding up past the ceiling", kStatus + "Transfer-Encoding: chunked\r\n\r\n1\r\na\r\n10000\r\n",
       "EIdHTTPResponseError: The response body is longer than 65536 bytes."},
      {"header line too long", kStatus + "X-Long: " + std::string(20000, 'x') + "\r\n\r\n",
       "EIdReadLnMaxLineLengthExceeded: Max line length exceeded."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CannedServer server({row.response});
    TIdHTTP http;
    std::string result;
    const std::string error = ErrorOf([&] { result = http.FetchText(server.Url("/")); });
    EXPECT_EQ(error.empty() ? result : error, row.result);
    EXPECT_EQ(server.Finish(), "");
  }
}

TEST(HttpResponseTest, ChunkedBodyIsAnnounced) {
  CannedServer server({"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nok\r\n0\r\n\r\n"});
  TIdHTTP http;
  std::vector<std::string> texts;
  http.OnStatus = [&](TIdComponent&, TIdStatus status, const std::string& text) {
    if (status == TIdStatus::hsStatusText) texts.push_back(text);
  };
  EXPECT_EQ(http.FetchText(server.Url("/")), "ok");
  EXPECT_EQ(texts, std::vector<std::string>{"Chunk Started"});
  EXPECT_EQ(server.Finish(), "");
}

TEST(HttpResponseTest, StatusErrorCarriesCodeAndBody) {
  CannedServer server({"HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\n\r\nno such\r\n"});
  TIdHTTP http;
  try {
    http.FetchText(server.Url("/missing"));
    FAIL() << "a 404 gave a result";
  } catch (const EIdHTTPProtocolException& error) {
    EXPECT_EQ(error.ReplyErrorCode, 404);
    EXPECT_EQ(error.Message(), "HTTP/1.1 404 Not Found");
    EXPECT_EQ(error.ErrorMessage, "no such\r\n");
  }
  EXPECT_EQ(server.Finish(), "");
}

// Server text goes into a message as a person sees it in a box: at most 200
// characters of it, every control byte replaced, and never a message that
// says nothing.
TEST(HttpResponseTest, ServerTextInAnErrorIsShortAndPrintable) {
  struct Row {
    const char* name;
    std::string response;  // sent, then the server closes
    std::string error;
  };
  const std::string kLong(16000, 'x');
  const std::string kChunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
  // One "Content-Length" value of about 200 KB, folded over 21 lines.
  std::string folded = "HTTP/1.1 200 OK\r\nContent-Length: 5";
  for (int i = 0; i < 20; ++i) folded += "\r\n " + std::string(10000, '9');
  const std::string kNoReason = " (an error status; the server gave no reason)";
  const std::vector<Row> rows = {
      {"long reason phrase", "HTTP/1.1 404 " + kLong + "\r\n\r\n",
       "EIdHTTPProtocolException: HTTP/1.1 404 " + std::string(187, 'x') + "..."},
      {"control bytes in the reason phrase", std::string("HTTP/1.1 404 Not\rFound\x01\x7f\x1b[2J\0!\r\n\r\n", 34),
       "EIdHTTPProtocolException: HTTP/1.1 404 Not?Found???[2J?!"},
      {"no reason phrase", "HTTP/1.1 503\r\nContent-Length: 0\r\n\r\n",
       "EIdHTTPProtocolException: HTTP/1.1 503" + kNoReason},
      {"blank reason phrase", "HTTP/1.1 503  \t \r\nContent-Length: 0\r\n\r\n",
       "EIdHTTPProtocolException: HTTP/1.1 503" + kNoReason},
      {"long chunk size line", kChunked + kLong + "\r\n",
       "EIdHTTPResponseError: The response has an invalid chunk size: '" + std::string(200, 'x') + "...'."},
      {"control bytes in a chunk size line", kChunked + "5\x01\x02\r\n",
       "EIdHTTPResponseError: The response has an invalid chunk size: '5??'."},
      {"folded Content-Length", folded + "\r\n\r\n",
       "EIdHTTPResponseError: The response has an invalid Content-Length: '5 " + std::string(198, '9') + "...'."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CannedServer server({row.response});
    TIdHTTP http;
    EXPECT_EQ(ErrorOf([&] { http.FetchText(server.Url("/")); }), row.error);
    EXPECT_EQ(server.Finish(), "");
  }
}

// Servers that flood the head: lines without end, or interim responses
// without end. The client gives up at its ceiling and closes; the server's
// sends then fail, which is expected.
TEST(HttpResponseTest, EndlessHeadsHitTheCeiling) {
  struct Row {
    const char* name;
    std::string first;
    std::string repeated;
  };
  const std::vector<Row> rows = {
      {"header lines", "HTTP/1.1 200 OK\r\n", "X-Filler: 0123456789012345678901234567890123456789\r\n"},
      {"interim responses", "", "HTTP/1.1 100 Continue\r\n\r\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ScriptedPeer peer([&row](PeerConnection& connection) {
      connection.ReceiveUntil("\r\n\r\n");
      connection.Send(row.first);
      std::string block;
      while (block.size() < 64 * 1024) block += row.repeated;
      for (int i = 0; i < 64; ++i) connection.Send(block);  // 4 MB, far past the ceiling
    });
    TIdHTTP http;
    EXPECT_EQ(ErrorOf([&] { http.FetchText("http://127.0.0.1:" + std::to_string(peer.Port()) + "/"); }),
              "EIdHTTPResponseError: The response head is longer than 262144 bytes.");
    EXPECT_FALSE(http.IsConnected());
    EXPECT_TRUE(peer.WaitDone());
  }
}

// An endless body stops at the ceiling instead of growing with whatever the
// server sends, whatever the ceiling is set to.
TEST(HttpResponseTest, EndlessBodyHitsTheCeiling) {
  struct Row {
    const char* name;
    int32_t ceiling;  // 0: the default
    std::string head;
    std::string error;
  };
  const std::vector<Row> rows = {
      {"until close", 0, "HTTP/1.0 200 OK\r\n\r\n",
       "EIdHTTPResponseError: The response body is longer than 65536 bytes."},
      {"endless chunk", 0, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n7fffffff\r\n",
       "EIdHTTPResponseError: The response body is longer than 65536 bytes."},
      {"until close, a larger ceiling", 1 << 20, "HTTP/1.0 200 OK\r\n\r\n",
       "EIdHTTPResponseError: The response body is longer than 1048576 bytes."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ScriptedPeer peer([&row](PeerConnection& connection) {
      connection.ReceiveUntil("\r\n\r\n");
      connection.Send(row.head);
      const std::string block(64 * 1024, 'k');
      for (int i = 0; i < 64; ++i) connection.Send(block);  // 4 MB, far past the ceilings
    });
    TIdHTTP http;
    if (row.ceiling != 0) http.MaxResponseBodySize = row.ceiling;
    EXPECT_EQ(ErrorOf([&] { http.FetchText("http://127.0.0.1:" + std::to_string(peer.Port()) + "/"); }), row.error);
    EXPECT_FALSE(http.IsConnected());
    EXPECT_TRUE(peer.WaitDone());
  }
}

// A counted body that the server cuts short is no answer: the call fails and
// the connection is closed. Under Wine a reset reads as a close.
TEST(HttpResponseTest, CountedBodyCutShort) {
  struct Row {
    const char* name;
    bool reset;  // an abortive close instead of a graceful one
    std::string error;
  };
#ifdef _WIN32
  const std::string kResetError = "EIdConnClosedGracefully: Connection Closed Gracefully.";
#else
  const std::string kResetError = "EIdSocketError: Socket Error # 10054\r\nConnection reset by peer.";
#endif
  const std::vector<Row> rows = {
      {"close", false, "EIdConnClosedGracefully: Connection Closed Gracefully."},
      {"reset", true, kResetError},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ScriptedPeer peer([&row](PeerConnection& connection) {
      // The reset needs the request unread when the peer closes.
      if (!row.reset) connection.ReceiveUntil("\r\n\r\n");
      // 40000 of 100000 bytes: more than one receive's worth reaches the
      // client before the end.
      connection.Send("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n" + std::string(40000, 'k'));
      if (row.reset) connection.Reset();
    });
    TIdHTTP http;
    http.MaxResponseBodySize = 100000;
    std::string body;
    EXPECT_EQ(ErrorOf([&] { body = http.FetchText("http://127.0.0.1:" + std::to_string(peer.Port()) + "/"); }),
              row.error);
    EXPECT_EQ(body, "");
    EXPECT_FALSE(http.IsConnected());
    EXPECT_TRUE(peer.WaitDone());
  }
}

TEST(HttpResponseTest, ConnectionKeptUnlessTheServerSaysClose) {
  struct Row {
    const char* name;
    TIdHTTPProtocolVersion version;
    std::string response;
    bool kept;
  };
  const auto v10 = TIdHTTPProtocolVersion::pv1_0;
  const auto v11 = TIdHTTPProtocolVersion::pv1_1;
  const std::vector<Row> rows = {
      {"1.1 by default", v11, "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n174,1", true},
      {"1.1 with close", v11, "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 2\r\n\r\nok", false},
      {"1.0 by default", v10, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", false},
      {"1.0 with keep-alive", v10, "HTTP/1.1 200 OK\r\nConnection: Keep-Alive\r\nContent-Length: 2\r\n\r\nok", true},
      {"error status kept", v11, "HTTP/1.1 404 Not Found\r\nContent-Length: 2\r\n\r\nno", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CannedServer server({CannedServer::Connection{{row.response}, true}});
    TIdHTTP http;
    http.ProtocolVersion = row.version;
    ErrorOf([&] { http.FetchText(server.Url("/")); });
    EXPECT_EQ(http.IsConnected(), row.kept);
    http.Disconnect();
    EXPECT_EQ(server.Finish(), "");
  }
}

// A second check after a well-behaved answer goes over the same connection
// exactly when the answer allows it; otherwise the client closes the first
// connection (the server waits for that, and fails on a second request
// there) and opens a new one.
TEST(HttpResponseTest, SecondCheckReusesTheConnectionOnlyWhenAllowed) {
  struct Row {
    const char* name;
    std::string first;
    std::string result;  // of the first check
    bool reused;
  };
  const std::vector<Row> rows = {
      {"HTTP/1.1 with a length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n174,1", "174,1", true},
      {"HTTP/1.1 chunked with a trailer section",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\n174\r\n0\r\nX-Sum: 9\r\nX-More: 1\r\n\r\n", "174",
       true},
      {"HTTP/1.1 after 103", "HTTP/1.1 103 Early Hints\r\n\r\n" + kOk, "ok", true},
      {"HTTP/1.0 with keep-alive", "HTTP/1.0 200 OK\r\nConnection: Keep-Alive\r\nContent-Length: 2\r\n\r\nok", "ok",
       true},
      {"HTTP/1.0 without keep-alive", "HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok", "ok", false},
      {"close among other options", "HTTP/1.1 200 OK\r\nConnection: keep-alive, Close\r\nContent-Length: 2\r\n\r\nok",
       "ok", false},
      {"chunked and a length",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nContent-Length: 3\r\n\r\n2\r\nok\r\n0\r\n\r\n", "ok", false},
      {"101", "HTTP/1.1 101 Switching Protocols\r\nUpgrade: kestrane\r\n\r\n",
       "EIdHTTPProtocolException: HTTP/1.1 101 Switching Protocols", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<CannedServer::Connection> connections;
    if (row.reused) {
      connections.push_back({{row.first, kOk}, true});
    } else {
      connections.push_back({{row.first}, true});
      connections.push_back({{kOk}, true});
    }
    CannedServer server(connections);
    {
      TIdHTTP http;
      std::string result;
      const std::string error = ErrorOf([&] { result = http.FetchText(server.Url("/a")); });
      EXPECT_EQ(error.empty() ? result : error, row.result);
      EXPECT_EQ(ErrorOf([&] { result = http.FetchText(server.Url("/b")); }), "");
      EXPECT_EQ(result, "ok");
    }
    EXPECT_EQ(server.Finish(), "");
    EXPECT_EQ(server.Requests().size(), 2u);
  }
}

// A server may close a kept connection just as the next request goes out.
// When the answer has not begun, the GET is sent once more on a new
// connection; once a byte of it came, the failure stands.
TEST(HttpResponseTest, GetResentWhenAKeptConnectionIsLostBeforeTheAnswer) {
  struct Row {
    const char* name;
    ScriptedPeer::Script loseIt;  // after the first answer
    std::string second;           // the second check's result
    int connections;
  };
  const std::vector<Row> rows = {
      {"close", [](PeerConnection& peer) { peer.ReceiveUntil("\r\n\r\n"); }, "ok", 2},
      {"reset", [](PeerConnection& peer) { peer.Reset(); }, "ok", 2},
      {"close after part of the answer",
       [](PeerConnection& peer) {
         peer.ReceiveUntil("\r\n\r\n");
         peer.Send("HTTP/1.1 2");
       },
       "EIdConnClosedGracefully: Connection Closed Gracefully.", 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<std::string> requests;  // the path of each, in order
    const auto receive = [&requests](PeerConnection& connection) {
      const std::string head = connection.ReceiveUntil("\r\n\r\n");
      requests.push_back(head.substr(0, head.find(" HTTP/")));
    };
    std::vector<ScriptedPeer::Script> scripts = {[&](PeerConnection& connection) {
      receive(connection);
      connection.Send(kOk);
      row.loseIt(connection);
    }};
    if (row.connections == 2) {
      scripts.push_back([&](PeerConnection& connection) {
        receive(connection);
        connection.Send(kOk);
      });
    }
    ScriptedPeer peer(scripts);
    TIdHTTP http;
    const std::string url = "http://127.0.0.1:" + std::to_string(peer.Port());
    EXPECT_EQ(http.FetchText(url + "/a"), "ok");
    std::string result;
    const std::string error = ErrorOf([&] { result = http.FetchText(url + "/b"); });
    EXPECT_EQ(error.empty() ? result : error, row.second);
    EXPECT_TRUE(peer.WaitDone());
    EXPECT_EQ(peer.Failure(), "");
    // Each connection's first request is recorded; the lost one's second is
    // not.
    const std::vector<std::string> expected = {"GET /a", "GET /b"};
    EXPECT_EQ(requests, std::vector<std::string>(expected.begin(), expected.begin() + row.connections));
  }
}

// Bytes that arrive after a response's end answer no request: the next call
// does not read them as its response but connects anew.
TEST(HttpResponseTest, StrayBytesAfterAResponseAreNotTheNextOne) {
  CannedServer server({CannedServer::Connection{{"HTTP/1.1 204 No Content\r\n\r\nHTTP/1.1 200 OK\r\n\r\n"}, true},
                       CannedServer::Connection{{kOk}}});
  TIdHTTP http;
  EXPECT_EQ(http.FetchText(server.Url("/a")), "");
  EXPECT_EQ(http.FetchText(server.Url("/b")), "ok");
  EXPECT_EQ(server.Finish(), "");
}

// A response read only in part (here its body times out) leaves the
// connection at an unknown place: it is closed, not reused.
TEST(HttpResponseTest, ResponseCutShortClosesTheConnection) {
  CannedServer server({CannedServer::Connection{{"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n174"}, true}});
  TIdHTTP http;
  http.ReadTimeout = 300;
  EXPECT_EQ(ErrorOf([&] { http.FetchText(server.Url("/")); }), "EIdReadTimeout: Read Timeout");
  EXPECT_FALSE(http.IsConnected());
  EXPECT_EQ(server.Finish(), "");
}

TEST(HttpResponseTest, Cookies) {
  struct Row {
    const char* name;
    std::string firstHead;  // the first response up to its empty line
    size_t stored;          // cookies in the store after the first response
    std::string sent;       // the "Cookie" line of the second request
  };
  const std::string kStatus = "HTTP/1.1 200 OK\r\n";
  const std::vector<Row> rows = {
      {"with path", kStatus + "Set-Cookie: a=1; path=/\r\n", 1, "a=1"},
      {"without path: stored, never sent", kStatus + "Set-Cookie: b=2\r\n", 1, ""},
      {"other domain: dropped", kStatus + "Set-Cookie: c=3; domain=kestrane.example; path=/\r\n", 0, ""},
      {"max-age 0: removed before the next request", kStatus + "Set-Cookie: d=4; max-age=0; path=/\r\n", 1, ""},
      {"absurd max-age", kStatus + "Set-Cookie: e=5; max-age=99999999999999999999; path=/\r\n", 1, "e=5"},
      {"from a 100 and the 200",
       "HTTP/1.1 100 Continue\r\nSet-Cookie: early=1; path=/\r\n\r\n" + kStatus + "Set-Cookie: late=2; path=/\r\n", 2,
       "late=2; early=1"},
      {"from an error response", "HTTP/1.1 500 Oops\r\nSet-Cookie: f=6; path=/\r\n", 1, "f=6"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CannedServer server({row.firstHead + "Content-Length: 2\r\n\r\nok", kOk});
    TIdHTTP http;
    ErrorOf([&] { http.FetchText(server.Url("/")); });
    ASSERT_NE(http.CookieManager(), nullptr);
    EXPECT_EQ(http.CookieManager()->CookieCollection().Count(), row.stored);
    http.FetchText(server.Url("/next"));
    EXPECT_EQ(server.Finish(), "");
    ASSERT_EQ(server.Requests().size(), 2u);
    EXPECT_EQ(LineOf(server.Requests()[0], "Cookie"), "");
    EXPECT_EQ(LineOf(server.Requests()[1], "Cookie"), row.sent);
  }
}

TEST(HttpResponseTest, CookieStoreOnlyWhenAllowed) {
  CannedServer server({"HTTP/1.1 200 OK\r\nSet-Cookie: a=1; path=/\r\nContent-Length: 0\r\n\r\n"});
  TIdHTTP http;
  http.AllowCookies = false;
  http.FetchText(server.Url("/"));
  EXPECT_EQ(http.CookieManager(), nullptr);
  EXPECT_EQ(server.Finish(), "");
}

// Without an authorization handler a Basic challenge is an error, and the
// scheme chosen for it answers every later request with empty credentials.
TEST(HttpResponseTest, BasicChallengeWithoutHandler) {
  const std::string challenge =
      "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"kestrane\"\r\nContent-Length: 6\r\n\r\ndenied";
  CannedServer server({challenge, kOk});
  TIdHTTP http;
  try {
    http.FetchText(server.Url("/v"));
    FAIL() << "a 401 gave a result";
  } catch (const EIdHTTPProtocolException& error) {
    EXPECT_EQ(error.ReplyErrorCode, 401);
    EXPECT_EQ(error.Message(), "HTTP/1.1 401 Unauthorized");
    EXPECT_EQ(error.ErrorMessage, "denied");
  }
  EXPECT_EQ(http.FetchText(server.Url("/v")), "ok");
  EXPECT_EQ(server.Finish(), "");
  ASSERT_EQ(server.Requests().size(), 2u);
  EXPECT_EQ(LineOf(server.Requests()[0], "Authorization"), "");
  EXPECT_EQ(LineOf(server.Requests()[1], "Authorization"), "Basic Og==");
}

TEST(HttpResponseTest, BasicChallengeAnsweredByTheProgram) {
  const std::string challenge =
      "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"k\"\r\nContent-Length: 0\r\n\r\n";
  CannedServer server({challenge, kOk});
  TIdHTTP http;
  http.HTTPOptions.insert(TIdHTTPOption::hoInProcessAuth);
  int asked = 0;
  http.OnAuthorization = [&](TIdHTTP&, TIdAuthentication& authentication, bool& handled) {
    ++asked;
    authentication.Username = "kes";
    authentication.Password = "trel";
    handled = true;
  };
  EXPECT_EQ(http.FetchText(server.Url("/v")), "ok");
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(server.Finish(), "");
  ASSERT_EQ(server.Requests().size(), 2u);
  EXPECT_EQ(LineOf(server.Requests()[1], "Authorization"), "Basic a2VzOnRyZWw=");
}

// A server that challenges on every attempt and closes before the client
// has judged the challenge makes each attempt a new exchange; the attempts
// go on counting across them, so the call ends after AuthRetries.
TEST(HttpResponseTest, ChallengesEndAfterAuthRetries) {
  const std::string challenge = "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"k\"\r\n";
  std::vector<CannedServer::Connection> connections(4, CannedServer::Connection{{challenge}});
  CannedServer server(connections);
  TIdHTTP http;
  int asked = 0;
  http.OnAuthorization = [&](TIdHTTP&, TIdAuthentication& authentication, bool& handled) {
    ++asked;
    authentication.Username = "kes";
    handled = true;
  };
  EXPECT_EQ(ErrorOf([&] { http.FetchText(server.Url("/v")); }), "EIdHTTPProtocolException: HTTP/1.1 401 Unauthorized");
  EXPECT_EQ(server.Finish(), "");
  EXPECT_EQ(server.Requests().size(), 4u);
  EXPECT_EQ(asked, 1);  // afterwards the request carries the user name
}

TEST(HttpResponseTest, RedirectFollowedWhenHandled) {
  CannedServer server({"HTTP/1.1 302 Found\r\nLocation: /there\r\nContent-Length: 5\r\n\r\nmoved", kOk});
  TIdHTTP http;
  http.HandleRedirects = true;
  EXPECT_EQ(http.FetchText(server.Url("/here")), "ok");
  EXPECT_EQ(server.Finish(), "");
  ASSERT_EQ(server.Requests().size(), 2u);
  EXPECT_EQ(server.Requests()[1].substr(0, server.Requests()[1].find("\r\n")), "GET /there HTTP/1.1");
}

// Followed redirects end in an answer or an error, never in an empty
// success, and lead nowhere but to http.
TEST(HttpResponseTest, RedirectsFollowedOnlyToHttpAndNotForEver) {
  struct Row {
    const char* name;
    std::string location;  // "%" stands for the server's address
    std::vector<std::string> requests;
    std::string result;
  };
  const std::vector<Row> rows = {
      {"loop",
       "/here",
       {"GET /here", "GET /here", "GET /here"},
       "EIdHTTPProtocolException: The server redirected the request more than 2 times."},
      {"ftp",
       "ftp://%/v",
       {"GET /here"},
       "EIdHTTPProtocolException: The server redirected to a location that is not http: 'ftp://%/v'."},
      {"file",
       "file:///c:/kestrane/media/settings.ini",
       {"GET /here"},
       "EIdHTTPProtocolException: The server redirected to a location that is not http: "
       "'file:///c:/kestrane/media/settings.ini'."},
      {"https",
       "https://%/v",
       {"GET /here"},
       "EIdHTTPProtocolException: The server redirected to a location that is not http: 'https://%/v'."},
      {"scheme without slashes",
       "mailto:x@kestrane.example",
       {"GET /here"},
       "EIdHTTPProtocolException: The server redirected to a location that is not http: 'mailto:x@kestrane.example'."},
      {"http, then a scheme's slashes",
       "http:~//%/v",
       {"GET /here"},
       "EIdHTTPProtocolException: The server redirected to a location that is not http: 'http:~//%/v'."},
      {"http in capitals", "HTTP://%/there", {"GET /here", "GET /there"}, "ok"},
      {"relative, a colon later", "/there?at=1:2", {"GET /here", "GET /there?at=1:2"}, "ok"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::atomic<int32_t> port = 0;
    const auto expand = [&port](std::string text) {
      const std::string address = "127.0.0.1:" + std::to_string(port.load());
      for (size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at)) text.replace(at, 1, address);
      return text;
    };
    std::vector<std::string> requests;
    ScriptedPeer peer([&](PeerConnection& connection) {
      for (std::string head; !(head = connection.ReceiveUntil("\r\n\r\n")).empty();) {
        requests.push_back(head.substr(0, head.find(" HTTP/")));
        connection.Send(head.find("GET /here ") == 0 ? "HTTP/1.1 302 Found\r\nLocation: " + expand(row.location) +
                                                           "\r\nContent-Length: 5\r\n\r\nmoved"
                                                     : kOk);
      }
    });
    port = peer.Port();
    TIdHTTP http;
    http.HandleRedirects = true;
    http.RedirectMaximum = 3;
    std::string result;
    const std::string error = ErrorOf([&] { result = http.FetchText(expand("http://%/here")); });
    EXPECT_EQ(error.empty() ? result : error, expand(row.result));
    http.Disconnect();
    EXPECT_TRUE(peer.WaitDone());
    EXPECT_EQ(requests, row.requests);
  }
}

// One deadline covers a call, however many redirects it follows: hops that
// each come within the time limit still end together at it.
TEST(HttpResponseTest, RedirectsShareTheCallsDeadline) {
  ScriptedPeer peer([](PeerConnection& connection) {
    while (!connection.ReceiveUntil("\r\n\r\n").empty()) {
      connection.Send("HTTP/1.1 302 Found\r\nLocation: /next\r\nContent-Length: 0\r\nX-Pace: ");
      // 300 ms a hop, until the client gives up.
      for (int i = 0; i < 6; ++i) {
        if (!connection.Trickle('x', 50)) return;
      }
      connection.Send("\r\n\r\n");
    }
  });
  {
    // The deadline may pass inside a hop or between two, where the
    // connection is still clean and may stay open; the client's end closes
    // it either way.
    TIdHTTP http;
    http.HandleRedirects = true;
    http.ResponseTimeout = 1000;
    EXPECT_EQ(ErrorOf([&] { http.FetchText("http://127.0.0.1:" + std::to_string(peer.Port()) + "/"); }),
              "EIdReadTimeout: Read Timeout");
  }
  EXPECT_TRUE(peer.WaitDone());
}

// A server that answers slowly or drips its bytes cannot hold a call: the
// whole response must come within ResponseTimeout of the request, and the
// body of a status error within 2000 ms, however short each wait is.
TEST(HttpResponseTest, SlowResponsesEndAtTheirDeadline) {
  struct Row {
    const char* name;
    int32_t responseTimeout;
    std::string head;  // sent at once, then one byte every 50 ms
    char dripped;
  };
  const std::vector<Row> rows = {
      {"silent after the request", 500, "", '\0'},
      {"head that never ends", 500, "HTTP/1.1 200 OK\r\nX-Slow: ", 'x'},
      {"body that trickles", 500, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n", '7'},
      {"error body that trickles", 0, "HTTP/1.1 404 Not Found\r\nContent-Length: 1000\r\n\r\n", 'n'},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ScriptedPeer peer([&row](PeerConnection& connection) {
      connection.ReceiveUntil("\r\n\r\n");
      connection.Send(row.head);
      if (row.dripped == '\0') {
        connection.ReceiveOnce();  // the client's close
        return;
      }
      // Until the client gives up, for at most the peer's time limit.
      for (int i = 0; i < ScriptedPeer::kTimeLimit / 50 && connection.Trickle(row.dripped, 50); ++i) {
      }
    });
    TIdHTTP http;
    http.ResponseTimeout = row.responseTimeout;
    EXPECT_EQ(ErrorOf([&] { http.FetchText("http://127.0.0.1:" + std::to_string(peer.Port()) + "/"); }),
              "EIdReadTimeout: Read Timeout");
    EXPECT_FALSE(http.IsConnected());
    EXPECT_TRUE(peer.WaitDone());
  }
}

// Ports that TCP cannot address are refused before any connect. Cut to 16
// bits, the first would reach this listener, which closes at once.
TEST(HttpResponseTest, PortsOutsideTheRangeAreRefused) {
  ScriptedPeer listener([](PeerConnection&) {});
  for (const int32_t port : {listener.Port() + 65536, 99743, 0, -1}) {
    SCOPED_TRACE(port);
    TIdHTTP http;
    EXPECT_EQ(ErrorOf([&] { http.FetchText("http://127.0.0.1:" + std::to_string(port) + "/"); }),
              "EIdInvalidPort: Invalid port " + std::to_string(port) + ": a port is a number from 1 to 65535.");
  }
}

}  // namespace
