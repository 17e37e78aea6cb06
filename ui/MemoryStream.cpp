/*
 * Copies bytes in and out at the position and moves the position past them. A short read raises
 * before copying anything.
 */
#include "ui/MemoryStream.h"

#include <cstring>

#include "base/Exception.h"

void TMemoryStream::ReadBuffer(void* buffer, size_t count) {
  if (count > Remaining()) throw EReadError("Stream read error");
  std::memcpy(buffer, bytes_.data() + position_, count);
  position_ += count;
}

void TMemoryStream::WriteBuffer(const void* buffer, size_t count) {
  // A position past the end leaves zero bytes in the gap.
  if (bytes_.size() < position_ + count) bytes_.resize(position_ + count);
  std::memcpy(bytes_.data() + position_, buffer, count);
  position_ += count;
}
