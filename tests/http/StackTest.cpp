// The socket layer's texts, address rules and sets, and the connection's
// buffers: everything that needs no peer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

#include "ScriptedPeer.h"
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

// Each message is "Socket Error # ", the code, CRLF, then the text stored for that code. Codes
// without stored text (0, 10010, 11004) end right after the CRLF. 10035 keeps its trailing blank
// and 10066 has no full stop, so the texts are compared exactly.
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

// "localhost" must resolve in any case, a dotted quad comes back unchanged, and kUnresolvableHost
// must throw EIdSocketError with code 11001.
TEST_F(StackTest, LookupHost) {
  TIdStackWindows& stack = GStack();
  for (const char* name : {"localhost", "LocalHost", "LOCALHOST"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(stack.LookupHost(name), "127.0.0.1");
  }
  EXPECT_EQ(stack.LookupHost("10.1.2.3"), "10.1.2.3");
  try {
    stack.LookupHost(kUnresolvableHost);
    FAIL() << "a name with an empty label resolved";
  } catch (const EIdSocketError& error) {
    EXPECT_EQ(error.LastError, 11001);
    EXPECT_EQ(error.Message(), "Socket Error # 11001\r\nHost not found.");
  }
}

TEST_F(StackTest, SocketListHoldsAtMost64) {
  TIdSocketList list;
  // The handles are plain numbers 0 to 63, not open sockets; the list only stores them.
  for (int i = 0; i < 64; ++i) list.Add(static_cast<TIdStackSocketHandle>(i));
  EXPECT_EQ(list.Count(), 64);
  try {
    list.Add(static_cast<TIdStackSocketHandle>(64));
    FAIL() << "a 65th socket was taken";
  } catch (const EIdStackSetSizeExceeded& error) {
    EXPECT_STREQ(error.what(), "Set Size Exceeded.");
  }
}

// Adds `bytes` at the end of the input buffer, as a receive does.
void Receive(TIdManagedBuffer& buffer, std::string_view bytes) {
  const int32_t count = static_cast<int32_t>(bytes.size());
  // Reserve returns room for at least count bytes at the free end, and Commit adds them to Size.
  std::memcpy(buffer.Reserve(count), bytes.data(), bytes.size());
  buffer.Commit(count);
}

TEST(ManagedBufferTest, ConsumedBytesMoveOnlyPast32768AndTheBlockGoesWhenEmpty) {
  TIdManagedBuffer buffer;
  int32_t reported = 0;
  // OnRemoved adds up every count consumed: 30000 + 2768 + 7233 = 40001.
  buffer.OnRemoved = [&](int32_t count) { reported += count; };
  Receive(buffer, std::string(40000, 'x'));
  const char* const block = buffer.Memory();
  // The 'y' marks the first byte that Remove(30000) leaves, so the check after it can find that
  // byte.
  buffer.Memory()[30000] = 'y';

  buffer.Remove(30000);
  EXPECT_EQ(buffer.Size(), 10000);
  EXPECT_EQ(buffer.Memory(), block + 30000) << "moved before 32768 consumed bytes gathered";
  EXPECT_EQ(buffer.Memory()[0], 'y');

  buffer.Remove(2768);  // 32768 consumed: the rest moves to the front
  EXPECT_EQ(buffer.Size(), 7232);
  EXPECT_EQ(buffer.Memory(), block);

  Receive(buffer, "z");
  // Extracting all 7233 bytes empties the buffer, which must free its block.
  EXPECT_EQ(buffer.Extract(7233).back(), 'z');
  EXPECT_EQ(buffer.Memory(), nullptr) << "the block was kept with nothing in it";
  EXPECT_EQ(reported, 40001);

  Receive(buffer, "ab");
  // Only 2 bytes are held, so Remove(3) throws and consumes nothing, as the Extract after it
  // shows.
  EXPECT_THROW(buffer.Remove(3), EIdNotEnoughDataInBuffer);
  EXPECT_EQ(buffer.Extract(2), "ab");
}

// A receive writes into the free end; the unconsumed bytes survive the move
// to the front, or the new block, that making room takes.
TEST(ManagedBufferTest, ReserveKeepsTheUnconsumedBytes) {
  TIdManagedBuffer buffer;
  std::string sent;
  for (int i = 0; i < 40000; ++i) sent += static_cast<char>('a' + i % 26);
  // Reserving 65536 bytes up front gives the block its size before any data arrives.
  buffer.Reserve(65536);
  Receive(buffer, sent);
  const char* const block = buffer.Memory();
  buffer.Remove(30000);  // 10000 left, 25536 free at the end
  std::string expected = sent.substr(30000);

  // 32768 bytes do not fit in the 25536 free at the end. Moving the 10000 unconsumed bytes to the
  // front makes room within the same block.
  std::memset(buffer.Reserve(32768), 'z', 32768);
  buffer.Commit(32768);
  expected += std::string(32768, 'z');
  EXPECT_EQ(buffer.Memory(), block) << "room that the block had was not used";
  EXPECT_EQ(std::string(buffer.Memory(), buffer.Size()), expected);

  // Adding 65536 to the 42768 held needs more room than before, so only the content is checked,
  // not where the block is.
  std::memset(buffer.Reserve(65536), 'y', 65536);
  buffer.Commit(65536);
  expected += std::string(65536, 'y');
  EXPECT_EQ(std::string(buffer.Memory(), buffer.Size()), expected);
}

// Unlike TIdManagedBuffer, every Remove moves the rest to the front. Removing 7 bytes when 6 are
// held throws EIdNotEnoughDataInBuffer.
TEST(SimpleBufferTest, RemovalMovesTheRestToTheFront) {
  TIdSimpleBuffer buffer;
  buffer.Append("head line\r\n", 11);
  buffer.Remove(5);
  EXPECT_EQ(buffer.Size(), 6);
  EXPECT_EQ(std::string(buffer.Memory(), 6), "line\r\n");
  try {
    buffer.Remove(7);
    FAIL() << "more bytes removed than the buffer holds";
  } catch (const EIdNotEnoughDataInBuffer& error) {
    EXPECT_STREQ(error.what(), "Not enough data in buffer.");
  }
}

}  // namespace
