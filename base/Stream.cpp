#include "base/Stream.h"

#include <algorithm>
#include <cstring>

#include "base/Exception.h"

namespace {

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
template <typename Bytes>
int32_t ReadBytes(const Bytes& bytes, int32_t& position, void* buffer, int32_t count) {
  const int32_t available = std::max<int32_t>(0, static_cast<int32_t>(bytes.size()) - position);
  const int32_t n = std::clamp<int32_t>(count, 0, available);
  if (n > 0) std::memcpy(buffer, bytes.data() + position, static_cast<size_t>(n));
  position += n;
  return n;
}

// Cuts or extends `bytes`, keeping the position within them.
template <typename Bytes>
void Resize(Bytes& bytes, int32_t& position, int32_t size) {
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

int32_t TMemoryStream::Read(void* buffer, int32_t count) { return ReadBytes(data_, position_, buffer, count); }

int32_t TMemoryStream::Write(const void* buffer, int32_t count) {
  if (count <= 0) return 0;
  const size_t end = static_cast<size_t>(position_) + static_cast<size_t>(count);
  if (end > data_.size()) data_.resize(end);  // the vector grows geometrically
  std::memcpy(data_.data() + position_, buffer, static_cast<size_t>(count));
  position_ += count;
  return count;
}

int32_t TMemoryStream::Seek(int32_t offset, TSeekOrigin origin) {
  position_ = SeekPosition(position_, static_cast<int32_t>(data_.size()), offset, origin);
  return position_;
}

void TMemoryStream::SetSize(int32_t size) { Resize(data_, position_, size); }

void TMemoryStream::Clear() {
  std::vector<char>().swap(data_);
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
