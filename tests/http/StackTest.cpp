// The socket layer's texts, address rules and sets, and the connection's
// buffers: everything that needs no peer.
#include <gtest/gtest.h>

#include <string>

#include "http/IdBuffer.h"
#include "http/IdException.h"
#include "http/IdSocketList.h"
#include "http/IdStack.h"
#include "http/IdTCPClient.h"

namespace {

// Keeps the socket layer alive.
class StackTest : public testing::Test {
 protected:
  TIdTCPClient component_;
};

TEST_F(StackTest, SocketErrorTexts) {
  struct Row {
    const char* name;
    int32_t code;
    const char* message;
  };
  const Row rows[] = {
      {"first", 10004, "Socket Error # 10004\r\nInterrupted system call."},
      {"would block keeps its blank", 10035, "Socket Error # 10035\r\nOperation would block. "},
      {"longest", 10047, "Socket Error # 10047\r\nAddress family not supported by protocol family."},
      {"reset", 10054, "Socket Error # 10054\r\nConnection reset by peer."},
      {"timed out", 10060, "Socket Error # 10060\r\nConnection timed out."},
      {"refused", 10061, "Socket Error # 10061\r\nConnection refused."},
      {"no full stop", 10066, "Socket Error # 10066\r\nDirectory not empty"},
      {"host not found", 11001, "Socket Error # 11001\r\nHost not found."},
      {"outside the table", 11004, "Socket Error # 11004\r\n"},
      {"gap in the table", 10010, "Socket Error # 10010\r\n"},
      {"zero", 0, "Socket Error # 0\r\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(TIdStack::SocketErrorText(row.code), row.message);
  }
}

TEST_F(StackTest, DottedQuads) {
  struct Row {
    const char* text;
    bool dotted;
  };
  const Row rows[] = {
      {"127.0.0.1", true},  {"0.0.0.0", true},    {"255.255.255.255", true}, {"10.0.0.7", true},
      {"1.2.3", false},     {"1.2.3.4.5", false}, {"256.1.1.1", false},      {"1.2.3.256", false},
      {"1..3.4", false},    {"", false},          {"-1.2.3.4", false},       {"a.b.c.d", false},
      {"localhost", false}, {"1.2.3.", false},    {"010.1.1.1", true},       {"$7F.0.0.1", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(TIdStack::IsDottedQuad(row.text), row.dotted);
  }
}

TEST_F(StackTest, LookupHost) {
  TIdStackWindows& stack = GStack();
  for (const char* name : {"localhost", "LocalHost", "LOCALHOST"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(stack.LookupHost(name), "127.0.0.1");
  }
  EXPECT_EQ(stack.LookupHost("10.1.2.3"), "10.1.2.3");
  try {
    stack.LookupHost("kestrane-test.invalid");
    FAIL() << "a name under .invalid resolved";
  } catch (const EIdSocketError& error) {
    EXPECT_EQ(error.LastError, 11001);
    EXPECT_EQ(error.Message(), "Socket Error # 11001\r\nHost not found.");
  }
}

TEST_F(StackTest, SocketListHoldsAtMost64) {
  TIdSocketList list;
  for (int i = 0; i < 64; ++i) list.Add(static_cast<TIdStackSocketHandle>(i));
  EXPECT_EQ(list.Count(), 64);
  try {
    list.Add(static_cast<TIdStackSocketHandle>(64));
    FAIL() << "a 65th socket was taken";
  } catch (const EIdStackSetSizeExceeded& error) {
    EXPECT_STREQ(error.what(), "Set Size Exceeded.");
  }
}

TEST(ManagedBufferTest, ConsumedBytesMoveOnlyPast32768AndTheBlockGoesWhenEmpty) {
  TIdManagedBuffer buffer;
  int32_t reported = 0;
  buffer.OnRemoved = [&](int32_t count) { reported += count; };
  const std::string bytes(40000, 'x');
  buffer.Append(bytes.data(), 40000);
  buffer.Memory()[30000] = 'y';

  buffer.Remove(30000);
  EXPECT_EQ(buffer.Size(), 10000);
  EXPECT_EQ(buffer.Memory()[0], 'y');
  EXPECT_EQ(buffer.TMemoryStream::Size(), 40000) << "moved before 32768 consumed bytes gathered";

  buffer.Remove(2768);  // 32768 consumed: the rest moves to the front
  EXPECT_EQ(buffer.Size(), 7232);
  EXPECT_EQ(buffer.TMemoryStream::Size(), 7232);

  buffer.Append("z", 1);
  EXPECT_EQ(buffer.Extract(7233).back(), 'z');
  EXPECT_EQ(buffer.TMemoryStream::Size(), 0);
  EXPECT_EQ(reported, 40001);

  buffer.Append("ab", 2);
  EXPECT_THROW(buffer.Remove(3), EIdNotEnoughDataInBuffer);
  EXPECT_EQ(buffer.Extract(2), "ab");
}

TEST(SimpleBufferTest, RemovalMovesTheRestToTheFront) {
  TIdSimpleBuffer buffer;
  buffer.Append("head line\r\n", 11);
  EXPECT_EQ(buffer.Extract(5), "head ");
  EXPECT_EQ(buffer.Size(), 6);
  EXPECT_EQ(std::string(buffer.Memory(), 6), "line\r\n");
  try {
    buffer.Extract(7);
    FAIL() << "more bytes extracted than the buffer holds";
  } catch (const EIdNotEnoughDataInBuffer& error) {
    EXPECT_STREQ(error.what(), "Not enough data in buffer.");
  }
}

}  // namespace
