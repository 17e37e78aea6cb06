#include "http/IdHeaderList.h"

#include <cstddef>

#include "base/Text.h"

namespace {

constexpr size_t npos = std::string_view::npos;

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

bool IsContinuation(const std::string& line) { return !line.empty() && (line[0] == ' ' || line[0] == '\t'); }

// The name of a line: the text before its first ":"; a line without ":" has
// the empty name.
std::string_view NameOf(const std::string& line) {
  const size_t colon = line.find(':');
  return colon == npos ? std::string_view() : std::string_view(line).substr(0, colon);
}

void TrimRightInPlace(std::string& text) {
  while (!text.empty() && IsBlank(text.back())) text.pop_back();
}

// `line` cut into pieces of at most `foldLength` characters where it can be:
// after a space, tab or comma outside double quotes, at or after
// `firstBreak`. A piece that cannot be cut short enough ends at the first
// such place after the limit.
std::vector<std::string> Fold(const std::string& line, size_t firstBreak, size_t foldLength) {
  if (line.size() <= foldLength) return {line};
  std::vector<std::string> pieces;
  size_t start = 0;
  bool inQuotes = false;
  while (start < line.size()) {
    const std::string prefix = pieces.empty() ? "" : " ";
    const size_t room = foldLength > prefix.size() ? foldLength - prefix.size() : 1;
    size_t breakAt = npos;
    bool quotesAfterBreak = inQuotes;
    if (line.size() - start > room) {
      bool quotes = inQuotes;
      const size_t minBreak = pieces.empty() ? firstBreak : start;
      for (size_t i = start; i < line.size(); ++i) {
        const bool fits = i - start < room;
        if (!fits && breakAt != npos) break;
        const char c = line[i];
        if (c == '"') {
          quotes = !quotes;
        } else if (!quotes && i >= minBreak && (c == ' ' || c == '\t' || c == ',')) {
          breakAt = i;
          quotesAfterBreak = quotes;
          if (!fits) break;
        }
      }
    }
    const size_t end = breakAt == npos ? line.size() : breakAt + 1;
    std::string piece = prefix + line.substr(start, end - start);
    TrimRightInPlace(piece);
    pieces.push_back(std::move(piece));
    start = end;
    inQuotes = quotesAfterBreak;
    while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
  }
  return pieces;
}

}  // namespace

size_t TIdHeaderList::IndexOfName(std::string_view name) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].find(':') != npos && SameText(NameOf(lines_[i]), name)) return i;
  }
  return lines_.size();
}

void TIdHeaderList::EraseWithContinuation(size_t index) {
  size_t end = index + 1;
  while (end < lines_.size() && IsContinuation(lines_[end])) ++end;
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(index), lines_.begin() + static_cast<std::ptrdiff_t>(end));
}

std::string TIdHeaderList::ValueAt(size_t index) const {
  const std::string& line = lines_[index];
  std::string value = Trim(std::string_view(line).substr(line.find(':') + 1));
  // Joined in place: trimming the whole value again for every continuation
  // line would cost time in the square of the line count.
  for (size_t i = index + 1; i < lines_.size() && IsContinuation(lines_[i]); ++i) {
    TrimRightInPlace(value);
    size_t leading = 0;
    while (leading < value.size() && IsBlank(value[leading])) ++leading;
    value.erase(0, leading);
    value += ' ';
    value += Trim(lines_[i]);
  }
  return value;
}

std::string TIdHeaderList::HeaderValue(std::string_view name) const {
  const size_t index = IndexOfName(name);
  return index < lines_.size() ? ValueAt(index) : std::string();
}

void TIdHeaderList::HeaderValuesAll(std::string_view name, TIdHeaderList& values) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].find(':') != npos && SameText(NameOf(lines_[i]), name)) values.Add(ValueAt(i));
  }
}

void TIdHeaderList::SetHeader(std::string_view name, std::string_view value) {
  size_t index = IndexOfName(name);
  if (index < lines_.size()) EraseWithContinuation(index);
  if (value.empty()) return;
  std::string line(name);
  line += ": ";
  const size_t valueStart = line.size();
  line.append(value);
  std::vector<std::string> folded = Fold(line, valueStart, FoldLength);
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), std::make_move_iterator(folded.begin()),
                std::make_move_iterator(folded.end()));
}
