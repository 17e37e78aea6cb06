// An ordered list of header lines "name: value", with the rules by which
// values are read (unfolding continuation lines) and set (folding long lines).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TIdHeaderList {
 public:
  // Longest line that SetHeader writes before folding: a new list, and the
  // raw header list of a request or response.
  static constexpr size_t kFoldLength = 78;
  static constexpr size_t kRawFoldLength = 1024;
  // For the lists of a request: a message we write folds nothing, since
  // obsolete line folding is refused by servers (RFC 7230, section 3.2.4);
  // nginx answers 400.
  static constexpr size_t kNoFolding = SIZE_MAX;

  explicit TIdHeaderList(size_t foldLength = kFoldLength) : FoldLength(foldLength) {}

  // The lines as they are, continuation lines included.
  const std::vector<std::string>& Lines() const { return lines_; }
  size_t Count() const { return lines_.size(); }
  const std::string& operator[](size_t index) const { return lines_[index]; }
  void Add(std::string line) { lines_.push_back(std::move(line)); }
  void Clear() { lines_.clear(); }

  // The value of the first line named `name` (without regard to case): the
  // text after its ":", trimmed, with each following line that starts with a
  // space or a tab appended after one space, both parts trimmed. The empty
  // text when no line has that name.
  std::string HeaderValue(std::string_view name) const;

  // Adds the value of every line named `name`, in order, read as
  // HeaderValue reads it, as a line of `values`.
  void HeaderValuesAll(std::string_view name, TIdHeaderList& values) const;

  // An empty value deletes the first line named `name` with its continuation
  // lines. Any other value replaces that line (its continuation lines
  // deleted) in place, or is appended when there is none. A line longer than
  // FoldLength is folded after a space, tab or comma of the value that is not
  // inside double quotes: each piece loses its trailing blanks and every
  // piece but the first starts with one space. A value without such a place
  // stays on one line.
  void SetHeader(std::string_view name, std::string_view value);

  size_t FoldLength;

 private:
  // Index of the first line named `name`, or Count().
  size_t IndexOfName(std::string_view name) const;
  // Removes the line at `index` and the continuation lines after it.
  void EraseWithContinuation(size_t index);
  // The value of the line at `index` with its continuation lines.
  std::string ValueAt(size_t index) const;

  std::vector<std::string> lines_;
};
