#include "base/Stream.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

#include "base/Exception.h"

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {

// A block this large asks the system for huge pages where it has them
// (Linux): filling a 100 MiB body then costs one page fault per 2 MiB
// instead of one per 4 KiB, and those faults were most of the time of a bulk
// download.
constexpr int32_t kHugePagesFrom = 4 * 1024 * 1024;

void AdviseHugePages(char* block, int32_t size) {
#ifdef __linux__
  // Whole pages around the block, its allocator's header included: advice
  // on part of a mapping would split it, and a split mapping cannot be grown
  // in place by realloc.
  constexpr uintptr_t kPage = 4096;
  const uintptr_t start = reinterpret_cast<uintptr_t>(block) & ~(kPage - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(block) + static_cast<uintptr_t>(size) + kPage - 1) & ~(kPage - 1);
  // Only advice: where it is refused, the block works as before.
  madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
#else
  static_cast<void>(block);
  static_cast<void>(size);
#endif
}

// The position a seek leads to, never before the start.
int32_t SeekPosition(int32_t position, int32_t size, int32_t offset, TSeekOrigin origin) {
  switch (origin) {
    case TSeekOrigin::soBeginning:
      position = offset;
      break;
    case TSeekOrigin::soCurrent:
      position += offset;
      break;
    case TSeekOrigin::soEnd:
      position = size + offset;
      break;
  }
  return std::max<int32_t>(position, 0);
}

// Copies up to `count` bytes of `bytes` from `position` into `buffer` and
// moves the position past them.
int32_t ReadBytes(std::string_view bytes, int32_t& position, void* buffer, int32_t count) {
  const int32_t available = std::max<int32_t>(0, static_cast<int32_t>(bytes.size()) - position);
  const int32_t n = std::clamp<int32_t>(count, 0, available);
  if (n > 0) std::memcpy(buffer, bytes.data() + position, static_cast<size_t>(n));
  position += n;
  return n;
}

// Cuts or extends `bytes`, keeping the position within them.
void Resize(std::string& bytes, int32_t& position, int32_t size) {
  bytes.resize(static_cast<size_t>(std::max<int32_t>(size, 0)));
  position = std::min(position, static_cast<int32_t>(bytes.size()));
}

}  // namespace

void TStream::ReadBuffer(void* buffer, int32_t count) {
  if (count > 0 && Read(buffer, count) != count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, int32_t count) {
  if (count > 0 && Write(buffer, count) != count) throw EWriteError("Stream write error");
}

TMemoryStream::TMemoryStream(std::string_view bytes) {
  SetSize(static_cast<int32_t>(bytes.size()));
  if (!bytes.empty()) std::memcpy(data_.get(), bytes.data(), bytes.size());
}

void TMemoryStream::Free::operator()(char* block) const { std::free(block); }

void TMemoryStream::Reserve(int32_t size) {
  if (size <= capacity_) return;
  const int32_t capacity = std::max<int32_t>(size, capacity_ > INT32_MAX / 2 ? INT32_MAX : capacity_ * 2);
  char* block = static_cast<char*>(std::realloc(data_.get(), static_cast<size_t>(capacity)));
  if (block == nullptr) throw std::bad_alloc();
  static_cast<void>(data_.release());
  data_.reset(block);
  capacity_ = capacity;
  if (capacity >= kHugePagesFrom) AdviseHugePages(block, capacity);
}

int32_t TMemoryStream::Read(void* buffer, int32_t count) { return ReadBytes(Bytes(), position_, buffer, count); }

int32_t TMemoryStream::Write(const void* buffer, int32_t count) {
  if (count <= 0) return 0;
  const int64_t end = static_cast<int64_t>(position_) + count;
  if (end > INT32_MAX) throw EWriteError("Stream write error");
  if (end > size_) {
    Reserve(static_cast<int32_t>(end));
    // Only a gap left by a seek past the end is zeroed: the rest is written
    // at once.
    if (position_ > size_) std::memset(data_.get() + size_, 0, static_cast<size_t>(position_ - size_));
    size_ = static_cast<int32_t>(end);
  }
  std::memcpy(data_.get() + position_, buffer, static_cast<size_t>(count));
  position_ += count;
  return count;
}

int32_t TMemoryStream::Seek(int32_t offset, TSeekOrigin origin) {
  position_ = SeekPosition(position_, size_, offset, origin);
  return position_;
}

void TMemoryStream::SetSize(int32_t size) {
  size = std::max<int32_t>(size, 0);
  if (size > size_) {
    Reserve(size);
    std::memset(data_.get() + size_, 0, static_cast<size_t>(size - size_));
  }
  size_ = size;
  position_ = std::min(position_, size_);
}

void TMemoryStream::Clear() {
  data_.reset();
  size_ = 0;
  capacity_ = 0;
  position_ = 0;
}

int32_t TStringStream::Read(void* buffer, int32_t count) { return ReadBytes(text_, position_, buffer, count); }

int32_t TStringStream::Write(const void* buffer, int32_t count) {
  if (count <= 0) return 0;
  const char* bytes = static_cast<const char*>(buffer);
  const size_t position = static_cast<size_t>(position_);
  if (position == text_.size()) {
    text_.append(bytes, static_cast<size_t>(count));  // grows geometrically
  } else {
    if (position > text_.size()) text_.resize(position);
    text_.replace(position, std::min(text_.size() - position, static_cast<size_t>(count)), bytes,
                  static_cast<size_t>(count));
  }
  position_ += count;
  return count;
}

int32_t TStringStream::Seek(int32_t offset, TSeekOrigin origin) {
  position_ = SeekPosition(position_, static_cast<int32_t>(text_.size()), offset, origin);
  return position_;
}

void TStringStream::SetSize(int32_t size) { Resize(text_, position_, size); }

std::string TStringStream::TakeText() {
  std::string text = std::move(text_);
  text_.clear();
  position_ = 0;
  return text;
}
