// The stream in memory: its bytes survive every growth of its block, and a
// stream made longer without writing holds zeros there.
#include <gtest/gtest.h>

#include <string>

#include "base/Stream.h"

namespace {

TEST(MemoryStream, BytesSurviveGrowthPastHugeBlocks) {
  TMemoryStream stream;
  std::string expected;
  // 32 KiB pieces, each its own letter, up to 9 MiB: growths both below and
  // above the size from which the block asks for huge pages.
  for (int i = 0; expected.size() < 9 * 1024 * 1024; ++i) {
    const std::string piece(32768, static_cast<char>('a' + i % 26));
    ASSERT_EQ(stream.Write(piece.data(), 32768), 32768);
    expected += piece;
  }
  EXPECT_EQ(stream.Size(), static_cast<int32_t>(expected.size()));
  EXPECT_TRUE(stream.Bytes() == expected);
}

TEST(MemoryStream, GapsAreZeros) {
  TMemoryStream stream(std::string_view("abc"));
  stream.Seek(2, TSeekOrigin::soEnd);
  stream.Write("z", 1);
  EXPECT_EQ(stream.Bytes(), std::string_view("abc\0\0z", 6));

  stream.SetSize(2);
  EXPECT_EQ(stream.Position(), 2);
  stream.SetSize(4);
  EXPECT_EQ(stream.Bytes(), std::string_view("ab\0\0", 4)) << "bytes cut off came back";

  char read[4] = {};
  stream.SetPosition(1);
  EXPECT_EQ(stream.Read(read, 4), 3);
  EXPECT_EQ(std::string_view(read, 3), std::string_view("b\0\0", 3));

  stream.Clear();
  EXPECT_EQ(stream.Size(), 0);
  EXPECT_EQ(stream.Position(), 0);
}

}  // namespace
