#include "http/IdBuffer.h"

#include <cstring>

#include "http/IdException.h"

void TIdSimpleBuffer::Append(const void* data, int32_t count) {
  Seek(0, TSeekOrigin::soEnd);
  Write(data, count);
}

std::string TIdSimpleBuffer::Extract(int32_t count) {
  if (count > Size()) throw EIdNotEnoughDataInBuffer();
  std::string bytes(Memory(), static_cast<size_t>(count < 0 ? 0 : count));
  Remove(count);
  return bytes;
}

void TIdSimpleBuffer::Remove(int32_t count) {
  const int32_t size = Size();
  if (count > size) throw EIdNotEnoughDataInBuffer();
  if (count <= 0) return;
  std::memmove(Memory(), Memory() + count, static_cast<size_t>(size - count));
  SetSize(size - count);
}

void TIdManagedBuffer::Remove(int32_t count) {
  const int32_t visible = Size();
  if (count > visible) throw EIdNotEnoughDataInBuffer();
  if (count <= 0) return;
  if (count == visible) {
    Clear();
  } else {
    consumed_ += count;
    if (consumed_ >= kCompactAt) {
      char* block = TMemoryStream::Memory();
      std::memmove(block, block + consumed_, static_cast<size_t>(visible - count));
      consumed_ = 0;
      SetSize(visible - count);
    }
  }
  if (OnRemoved) OnRemoved(count);
}

void TIdManagedBuffer::Clear() {
  TMemoryStream::Clear();
  consumed_ = 0;
}
