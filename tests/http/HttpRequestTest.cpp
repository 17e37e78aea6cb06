// The bytes of the client's requests, captured by a canned-reply server on
// loopback, and the URL handling that decides them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CannedServer.h"
#include "http/IdHTTP.h"
#include "http/IdHTTPException.h"

namespace {

const std::string kOk = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";

// The head the client sends for a GET of `target` at its defaults.
std::string DefaultHead(const std::string& target, const std::string& host) {
  return "GET " + target + " HTTP/1.1\r\nContent-Type: text/html\r\nHost: " + host +
         "\r\nAccept: text/html, */*\r\nUser-Agent: Mozilla/3.0 (compatible; Kestrane Launcher)\r\n\r\n";
}

std::string HostOf(const CannedServer& server) { return "127.0.0.1:" + std::to_string(server.Port()); }

// The request composition without a connection.
class ComposingHTTP : public TIdHTTP {
 public:
  void Resolve(const std::string& url) {
    Request.URL = url;
    ResolveTarget();
    Request.FillRequestHeaders();
  }
};

TEST(HttpRequestTest, ReleaseCheckGetIsSixLines) {
  CannedServer server({kOk});
  TIdHTTP http;
  EXPECT_EQ(http.FetchText(server.Url("/cgi-bin/kestrane.exe/getversion")), "ok");
  EXPECT_EQ(server.Finish(), "");
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0], DefaultHead("/cgi-bin/kestrane.exe/getversion", HostOf(server)));
}

TEST(HttpRequestTest, HeaderLinesOnPort80HaveNoPort) {
  ComposingHTTP http;
  http.Resolve("http://updates.kestrane.example/cgi-bin/kestrane.exe/getversion");
  EXPECT_EQ(http.Request.Target, "/cgi-bin/kestrane.exe/getversion");
  const std::vector<std::string> expected = {"Content-Type: text/html", "Host: updates.kestrane.example",
                                             "Accept: text/html, */*",
                                             "User-Agent: Mozilla/3.0 (compatible; Kestrane Launcher)"};
  EXPECT_EQ(http.Request.RawHeaders.Lines(), expected);
}

TEST(HttpRequestTest, PortCarriesOverToUrlWithoutOne) {
  CannedServer server({kOk, kOk});
  TIdHTTP http;
  http.FetchText(server.Url("/x"));
  http.FetchText("http://127.0.0.1/y");
  EXPECT_EQ(server.Finish(), "");
  ASSERT_EQ(server.Requests().size(), 2u);
  EXPECT_EQ(server.Requests()[0], DefaultHead("/x", HostOf(server)));
  EXPECT_EQ(server.Requests()[1], DefaultHead("/y", HostOf(server)));
}

TEST(HttpRequestTest, RequestTargets) {
  struct Row {
    const char* name;
    std::vector<std::string> urls;  // after the server's "http://127.0.0.1:<port>" when absolute
    std::string target;             // of the last request
  };
  const std::vector<Row> rows = {
      {"no path", {""}, "/"},
      {"bookmark dropped", {"/a/b?c=d#e"}, "/a/b?c=d"},
      {"parameters from =", {"/a/b=c"}, "/a/b=c"},
      {"backslashes", {"\\a\\b"}, "/a/b"},
      {"spaces as they are", {"/a b/c d"}, "/a b/c d"},
      {"relative document", {"/a/b", "x/y"}, "/a/x/y"},
      {"relative parent", {"/a/b/", "../z"}, "/a/z"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<std::string> responses(row.urls.size(), kOk);
    CannedServer server(responses);
    TIdHTTP http;
    for (size_t i = 0; i < row.urls.size(); ++i) {
      http.FetchText(i == 0 ? server.Url(row.urls[i]) : row.urls[i]);
    }
    EXPECT_EQ(server.Finish(), "");
    ASSERT_EQ(server.Requests().size(), row.urls.size());
    EXPECT_EQ(server.Requests().back(), DefaultHead(row.target, HostOf(server)));
  }
}

TEST(HttpRequestTest, UserInformationIsKeptButNotSent) {
  CannedServer server({kOk});
  TIdHTTP http;
  http.FetchText("http://kes:secret@127.0.0.1:" + std::to_string(server.Port()) + "/");
  EXPECT_EQ(server.Finish(), "");
  EXPECT_EQ(http.Request.Username, "kes");
  EXPECT_EQ(http.Request.Password, "secret");
  EXPECT_EQ(server.Requests().at(0), DefaultHead("/", HostOf(server)));
}

TEST(HttpRequestTest, Http10AsksToKeepTheConnection) {
  CannedServer server({kOk});
  TIdHTTP http;
  http.ProtocolVersion = TIdHTTPProtocolVersion::pv1_0;
  http.FetchText(server.Url("/v"));
  EXPECT_EQ(server.Finish(), "");
  EXPECT_EQ(server.Requests().at(0),
            "GET /v HTTP/1.0\r\nConnection: keep-alive\r\nContent-Type: text/html\r\nHost: " + HostOf(server) +
                "\r\nAccept: text/html, */*\r\nUser-Agent: Mozilla/3.0 (compatible; Kestrane Launcher)\r\n\r\n");
}

// Through a proxy the request names the whole target, and the proxy gets
// its own connection header and credentials.
TEST(HttpRequestTest, ThroughAProxy) {
  CannedServer server({kOk});
  TIdHTTP http;
  http.ProtocolVersion = TIdHTTPProtocolVersion::pv1_0;
  http.ProxyParams.SetProxyServer("127.0.0.1");
  http.ProxyParams.SetProxyPort(server.Port());
  http.ProxyParams.ProxyUsername = "kes";
  http.ProxyParams.ProxyPassword = "trel";
  http.ProxyParams.BasicAuthentication = true;
  EXPECT_EQ(http.FetchText("http://updates.kestrane.example/a/b.cgi?x=1#top"), "ok");
  EXPECT_EQ(server.Finish(), "");
  EXPECT_EQ(
      server.Requests().at(0),
      "GET http://updates.kestrane.example:80/a/b.cgi?x=1 HTTP/1.0\r\nContent-Type: text/html\r\n"
      "Proxy-Connection: keep-alive\r\nHost: updates.kestrane.example\r\nAccept: text/html, */*\r\n"
      "User-Agent: Mozilla/3.0 (compatible; Kestrane Launcher)\r\nProxy-Authorization: Basic a2VzOnRyZWw=\r\n\r\n");
}

TEST(HttpRequestTest, UrlsRefusedBeforeConnecting) {
  struct Row {
    const char* name;
    TIdHTTPProtocolVersion version;
    TIdHTTPMethod method;
    std::string url;
    std::string error;
  };
  const auto v11 = TIdHTTPProtocolVersion::pv1_1;
  const auto get = TIdHTTPMethod::hmGet;
  const std::vector<Row> rows = {
      {"ftp without port", v11, get, "ftp://files.example/x", "EIdUnknownProtocol: "},
      {"https", v11, get, "https://secure.example/", "EIdIOHandlerPropInvalid: IOHandler value is not valid"},
      {"port not a number", v11, get, "http://h.example:8o/", "EConvertError: '8o' is not a valid integer value"},
      {"OPTIONS under 1.0", TIdHTTPProtocolVersion::pv1_0, TIdHTTPMethod::hmOptions, "http://h.example/",
       "EIdException: This request method is supported in HTTP 1.1"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TIdHTTP http;
    http.ProtocolVersion = row.version;
    EXPECT_EQ(ErrorOf([&] { http.RunRequest(row.method, row.url, nullptr, nullptr); }), row.error);
    EXPECT_FALSE(http.IsConnected());
  }
}

// Every header line goes out whole, however long: servers refuse folded
// lines (nginx answers 400 once the cookies pass 1 KB).
TEST(HttpRequestTest, LongLinesAreNotFolded) {
  const std::string a(500, 'a'), b(500, 'b'), c(500, 'c');
  CannedServer server({"HTTP/1.1 200 OK\r\nSet-Cookie: a=" + a + "; path=/\r\nSet-Cookie: b=" + b +
                           "; path=/\r\nSet-Cookie: c=" + c + "; path=/\r\nContent-Length: 2\r\n\r\nok",
                       kOk});
  TIdHTTP http;
  const std::string custom = std::string(100, 'x') + ", " + std::string(100, 'y');
  http.Request.CustomHeaders.SetHeader("X-Long", custom);
  http.FetchText(server.Url("/"));
  http.FetchText(server.Url("/"));
  EXPECT_EQ(server.Finish(), "");
  ASSERT_EQ(server.Requests().size(), 2u);
  const std::string head = server.Requests()[1];
  EXPECT_NE(head.find("\r\nCookie: c=" + c + "; b=" + b + "; a=" + a + "\r\n"), std::string::npos) << head;
  EXPECT_NE(head.find("\r\nX-Long: " + custom + "\r\n"), std::string::npos) << head;
  EXPECT_EQ(head.find("\r\n "), std::string::npos) << "a continuation line";
}

}  // namespace
