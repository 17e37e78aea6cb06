// The byte buffers of a connection.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/Stream.h"

// A growable block whose removals move the remaining bytes to the front at
// once: the receive buffer and the write buffer.
class TIdSimpleBuffer : public TMemoryStream {
 public:
  // Adds the bytes at the end.
  void Append(const void* data, int32_t count);
  // The first `count` bytes as text, removed from the buffer.
  std::string Extract(int32_t count);
  // Drops the first `count` bytes. Raises EIdNotEnoughDataInBuffer "Not
  // enough data in buffer." when the buffer holds fewer.
  virtual void Remove(int32_t count);
};

// The input buffer: removals only move an offset past the consumed bytes.
// The rest moves to the front once 32768 or more consumed bytes have gathered,
// and the block is released when everything is consumed, so reading a stream
// line by line costs no more than one move per 32 KB.
class TIdManagedBuffer : public TIdSimpleBuffer {
 public:
  static constexpr int32_t kCompactAt = 32768;

  // The unconsumed bytes.
  int32_t Size() override { return TMemoryStream::Size() - consumed_; }
  char* Memory() override { return TMemoryStream::Memory() + consumed_; }
  void Remove(int32_t count) override;
  void Clear() override;

  // Told of every removal with its count (the connection's read progress).
  std::function<void(int32_t count)> OnRemoved;

 private:
  int32_t consumed_ = 0;
};
