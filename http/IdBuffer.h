// The byte buffers of a connection.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/Stream.h"

// A growable block whose removals move the remaining bytes to the front at
// once: the write buffer, and the blocks an intercept rewrites.
class TIdSimpleBuffer : public TMemoryStream {
 public:
  // Adds the bytes at the end.
  void Append(const void* data, int32_t count);
  // Drops the first `count` bytes. Raises EIdNotEnoughDataInBuffer "Not
  // enough data in buffer." when the buffer holds fewer.
  void Remove(int32_t count);
};

// The input buffer: the bytes received and not yet read. A receive writes
// straight into the free end of the block (Reserve, then Commit), so that
// the bytes are copied once more only when they are read. Removals only
// move an offset past the consumed bytes; the rest moves to the front once
// 32768 or more consumed bytes have gathered, and the block is released when
// everything is consumed, so reading a stream line by line costs no more
// than one move per 32 KB.
class TIdManagedBuffer {
 public:
  static constexpr int32_t kCompactAt = 32768;

  // The unconsumed bytes.
  int32_t Size() const { return end_ - start_; }
  char* Memory() { return block_.get() + start_; }

  // Room for `count` more bytes after the unconsumed ones; returns where
  // they go. The unconsumed bytes may move, so pointers into them lapse.
  char* Reserve(int32_t count);
  // Adds `count` bytes written at the place the last Reserve returned.
  void Commit(int32_t count);
  // The first `count` bytes as text, removed from the buffer.
  std::string Extract(int32_t count);
  // Drops the first `count` bytes. Raises EIdNotEnoughDataInBuffer "Not
  // enough data in buffer." when the buffer holds fewer.
  void Remove(int32_t count);
  // Empties the buffer and releases the block.
  void Clear();

  // Told of every removal with its count (the connection's read progress).
  std::function<void(int32_t count)> OnRemoved;

 private:
  std::unique_ptr<char[]> block_;
  int32_t capacity_ = 0;
  int32_t start_ = 0;  // the consumed bytes before the visible ones
  int32_t end_ = 0;
};
