/*
 * Two byte buffers of a connection. The simple one is a memory stream whose Remove slides the
 * remaining bytes to the front at once. The managed one keeps its bytes between a start and an end
 * offset in one block: a receive calls Reserve, writes there and then calls Commit, while Extract
 * and Remove only advance the start.
 */
#include "http/IdBuffer.h"

#include <algorithm>
#include <cstring>

#include "http/IdException.h"

void TIdSimpleBuffer::Append(const void* data, int32_t count) {
  Seek(0, TSeekOrigin::soEnd);
  Write(data, count);
}

void TIdSimpleBuffer::Remove(int32_t count) {
  const int32_t size = Size();
  if (count > size) throw EIdNotEnoughDataInBuffer();
  if (count <= 0) return;
  std::memmove(Memory(), Memory() + count, static_cast<size_t>(size - count));
  SetSize(size - count);
}

char* TIdManagedBuffer::Reserve(int32_t count) {
  const int32_t size = Size();
  // Room after end_ is used as it is; otherwise the bytes slide to the front when the total free
  // space suffices, else the block grows. Example: capacity 100, start 60, end 90, count 20
  // slides; count 80 grows to max(200, 110) = 200.
  if (capacity_ - end_ < count) {
    if (capacity_ - size >= count) {
      std::memmove(block_.get(), Memory(), static_cast<size_t>(size));
    } else {
      // Doubling keeps the moves of a long line or head in proportion to it.
      const int32_t capacity = std::max(capacity_ * 2, size + count);
      std::unique_ptr<char[]> block(new char[static_cast<size_t>(capacity)]);
      if (size > 0) std::memcpy(block.get(), Memory(), static_cast<size_t>(size));
      block_ = std::move(block);
      capacity_ = capacity;
    }
    start_ = 0;
    end_ = size;
  }
  return block_.get() + end_;
}

void TIdManagedBuffer::Commit(int32_t count) { end_ += std::max(count, 0); }

std::string TIdManagedBuffer::Extract(int32_t count) {
  if (count > Size()) throw EIdNotEnoughDataInBuffer();
  std::string bytes(Memory(), static_cast<size_t>(std::max(count, 0)));
  Remove(count);
  return bytes;
}

void TIdManagedBuffer::Remove(int32_t count) {
  const int32_t visible = Size();
  if (count > visible) throw EIdNotEnoughDataInBuffer();
  if (count <= 0) return;
  // Consuming everything releases the block, so the next Reserve allocates afresh.
  if (count == visible) {
    Clear();
  } else {
    start_ += count;
    if (start_ >= kCompactAt) {
      std::memmove(block_.get(), Memory(), static_cast<size_t>(visible - count));
      start_ = 0;
      end_ = visible - count;
    }
  }
  if (OnRemoved) OnRemoved(count);
}

void TIdManagedBuffer::Clear() {
  block_.reset();
  capacity_ = 0;
  start_ = 0;
  end_ = 0;
}
