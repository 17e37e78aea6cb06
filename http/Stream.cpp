/*
 * An in-memory stream over a byte vector with one read/write position, which Seek may set past the
 * end: reads there return nothing, and writes there fill the gap with zero bytes.
 */
#include "http/Stream.h"

#include <algorithm>
#include <cstring>

int32_t TMemoryStream::Read(void* buffer, int32_t count) {
  // Available is 0 at or past the end, and a negative count reads nothing.
  const int32_t available = std::max<int32_t>(0, static_cast<int32_t>(data_.size()) - position_);
  const int32_t n = std::clamp<int32_t>(count, 0, available);
  if (n > 0) std::memcpy(buffer, data_.data() + position_, static_cast<size_t>(n));
  position_ += n;
  return n;
}

int32_t TMemoryStream::Write(const void* buffer, int32_t count) {
  if (count <= 0) return 0;
  const size_t end = static_cast<size_t>(position_) + static_cast<size_t>(count);
  // Writing 2 bytes at position 8 of 4 grows the data to 10 bytes, with bytes 4 to 7 zero.
  if (end > data_.size()) data_.resize(end);  // the vector grows geometrically
  std::memcpy(data_.data() + position_, buffer, static_cast<size_t>(count));
  position_ += count;
  return count;
}

int32_t TMemoryStream::Seek(int32_t offset, TSeekOrigin origin) {
  switch (origin) {
    case TSeekOrigin::soBeginning:
      position_ = offset;
      break;
    case TSeekOrigin::soCurrent:
      position_ += offset;
      break;
    case TSeekOrigin::soEnd:
      position_ = static_cast<int32_t>(data_.size()) + offset;
      break;
  }
  // Only negative results are clamped; a position past the end is kept.
  position_ = std::max<int32_t>(position_, 0);
  return position_;
}

void TMemoryStream::SetSize(int32_t size) {
  data_.resize(static_cast<size_t>(std::max<int32_t>(size, 0)));
  // Shrinking pulls the position back to the new end.
  position_ = std::min(position_, static_cast<int32_t>(data_.size()));
}

void TMemoryStream::Clear() {
  // Swapping with an empty vector also releases the capacity, which clear() would keep.
  std::vector<char>().swap(data_);
  position_ = 0;
}
