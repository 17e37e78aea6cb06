// The client against a real nginx on loopback, started beside this program
// by tools/with-nginx.sh (which says what it serves).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "http/IdHTTP.h"
#include "http/IdHTTPException.h"

namespace {

class HttpNginxTest : public testing::Test {
 protected:
  void SetUp() override {
    const char* port = std::getenv("KESTRANE_NGINX_PORT");
    if (port == nullptr || *port == '\0') {
      GTEST_SKIP() << "no nginx: run through tools/with-nginx.sh, with nginx installed (tools/setup.sh)";
    }
    base_ = std::string("http://127.0.0.1:") + port;
  }

  // nginx's number of the connection a request came on, and the request's
  // number on it, from /connection.
  std::pair<std::string, std::string> ConnectionAndRequest() {
    const std::string text = http_.FetchText(base_ + "/connection");
    const size_t space = text.find(' ');
    return {text.substr(0, space), text.substr(space + 1)};
  }

  std::string base_;
  TIdHTTP http_;
};

TEST_F(HttpNginxTest, ContentLengthBody) {
  EXPECT_EQ(http_.FetchText(base_ + "/page.txt"), "Kestrane 1.4.2,2024-11-30\n");
  EXPECT_EQ(http_.Response.ContentLength, 26);
  EXPECT_EQ(http_.Response.ContentType, "text/plain");
  EXPECT_EQ(http_.Response.ResponseCode, 200);
  EXPECT_NE(http_.Response.Date, 0);
}

TEST_F(HttpNginxTest, ChunkedBody) {
  EXPECT_EQ(http_.FetchText(base_ + "/chunked.html"), "before SSI after\n");
  EXPECT_EQ(http_.Response.RawHeaders.HeaderValue("Transfer-Encoding"), "chunked");
  EXPECT_FALSE(http_.Response.HasContentLength);
}

TEST_F(HttpNginxTest, KeepAliveReusesOneConnection) {
  const auto first = ConnectionAndRequest();
  const auto second = ConnectionAndRequest();
  EXPECT_EQ(first.second, "1");
  EXPECT_EQ(second.first, first.first);
  EXPECT_EQ(second.second, "2");
}

// The error page is read to its end, so the connection serves the next call.
TEST_F(HttpNginxTest, NotFoundIsAnErrorWithThePage) {
  try {
    http_.FetchText(base_ + "/missing.txt");
    FAIL() << "a missing page gave a result";
  } catch (const EIdHTTPProtocolException& error) {
    EXPECT_EQ(error.ReplyErrorCode, 404);
    EXPECT_EQ(error.Message(), "HTTP/1.1 404 Not Found");
    const std::string start = "<html>\r\n<head><title>404 Not Found</title></head>\r\n";
    EXPECT_EQ(error.ErrorMessage.substr(0, start.size()), start);
  }
  EXPECT_EQ(ConnectionAndRequest().second, "2");
}

// The redirect is not followed: the only other request on the connection is
// the next call's.
TEST_F(HttpNginxTest, MovedIsAnErrorWithoutASecondRequest) {
  try {
    http_.FetchText(base_ + "/moved");
    FAIL() << "a redirect gave a result";
  } catch (const EIdHTTPProtocolException& error) {
    EXPECT_EQ(error.ReplyErrorCode, 301);
    EXPECT_EQ(error.Message(), "HTTP/1.1 301 Moved Permanently");
  }
  EXPECT_EQ(http_.Response.Location,
            "http://127.0.0.1:" + std::string(std::getenv("KESTRANE_NGINX_PORT")) + "/page.txt");
  EXPECT_EQ(ConnectionAndRequest().second, "2");
}

// nginx refuses a folded header line with 400: 1.5 KB of cookies go out on
// one "Cookie" line, which nginx takes.
TEST_F(HttpNginxTest, LongCookieLineIsAccepted) {
  EXPECT_EQ(http_.FetchText(base_ + "/cookies"), "set");
  ASSERT_NE(http_.CookieManager(), nullptr);
  EXPECT_EQ(http_.CookieManager()->CookieCollection().Count(), 3u);
  EXPECT_EQ(http_.FetchText(base_ + "/page.txt"), "Kestrane 1.4.2,2024-11-30\n");
}

}  // namespace
