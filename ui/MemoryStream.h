// Bytes held in memory with a read and write position: the form in which a
// picture's stored data is read and written.
#pragma once

#include <cstddef>
#include <string>

class TMemoryStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::string bytes) : bytes_(std::move(bytes)) {}

  const std::string& Bytes() const { return bytes_; }
  size_t Size() const { return bytes_.size(); }
  size_t Position() const { return position_; }
  void SetPosition(size_t position) { position_ = position; }
  // Bytes from the position to the end (0 when the position is past it).
  size_t Remaining() const { return position_ < bytes_.size() ? bytes_.size() - position_ : 0; }

  // Reads exactly `count` bytes; raises EReadError "Stream read error" when
  // fewer remain.
  void ReadBuffer(void* buffer, size_t count);
  // Writes at the position, overwriting and growing the stream as needed.
  void WriteBuffer(const void* buffer, size_t count);

 private:
  std::string bytes_;
  size_t position_ = 0;
};
