// Byte streams: the abstract stream the reads and writes of a connection use,
// and a stream in memory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream {
 public:
  TStream() = default;
  virtual ~TStream() = default;
  TStream(const TStream&) = delete;
  TStream& operator=(const TStream&) = delete;

  // Copies up to `count` bytes from the position into `buffer` and moves the
  // position past them; returns how many were copied (0 at the end).
  virtual int32_t Read(void* buffer, int32_t count) = 0;
  // Writes `count` bytes at the position, growing the stream as needed, and
  // moves the position past them; returns how many were written.
  virtual int32_t Write(const void* buffer, int32_t count) = 0;
  // Returns the new position.
  virtual int32_t Seek(int32_t offset, TSeekOrigin origin) = 0;
  // Cuts or extends the stream; the position stays unless it is past the end.
  virtual void SetSize(int32_t size) = 0;
  virtual int32_t Size() {
    const int32_t position = Position();
    const int32_t end = Seek(0, TSeekOrigin::soEnd);
    Seek(position, TSeekOrigin::soBeginning);
    return end;
  }

  int32_t Position() { return Seek(0, TSeekOrigin::soCurrent); }
  void SetPosition(int32_t position) { Seek(position, TSeekOrigin::soBeginning); }

  // Reads exactly `count` bytes; raises EReadError "Stream read error" when
  // fewer remain.
  void ReadBuffer(void* buffer, int32_t count);
  // Writes all `count` bytes; raises EWriteError "Stream write error" when the
  // stream takes fewer.
  void WriteBuffer(const void* buffer, int32_t count);
  // The bytes from the position to the end.
  int32_t Remaining() { return Size() - Position(); }
};

class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  // A stream holding `bytes`, positioned at their start.
  explicit TMemoryStream(std::string_view bytes);

  int32_t Read(void* buffer, int32_t count) override;
  int32_t Write(const void* buffer, int32_t count) override;
  int32_t Seek(int32_t offset, TSeekOrigin origin) override;
  void SetSize(int32_t size) override;
  int32_t Size() override { return size_; }

  char* Memory() { return data_.get(); }
  std::string_view Bytes() const { return std::string_view(data_.get(), static_cast<size_t>(size_)); }
  // Empties the stream and releases its memory.
  void Clear();

 private:
  struct Free {
    void operator()(char* block) const;
  };
  // Room for `size` bytes; the block grows geometrically and keeps its bytes.
  void Reserve(int32_t size);

  // A block of the C allocator: growing it with realloc lets a large block
  // keep its pages (they are remapped, not copied), so each page of a large
  // body is touched about once.
  std::unique_ptr<char, Free> data_;
  int32_t size_ = 0;
  int32_t capacity_ = 0;
  int32_t position_ = 0;
};

// A stream in memory whose bytes are a text, so that a body read into it can
// be handed on as text without a copy.
class TStringStream : public TStream {
 public:
  int32_t Read(void* buffer, int32_t count) override;
  int32_t Write(const void* buffer, int32_t count) override;
  int32_t Seek(int32_t offset, TSeekOrigin origin) override;
  void SetSize(int32_t size) override;
  int32_t Size() override { return static_cast<int32_t>(text_.size()); }

  const std::string& Text() const { return text_; }
  // Hands the bytes over and leaves the stream empty.
  std::string TakeText();

 private:
  std::string text_;
  int32_t position_ = 0;
};
