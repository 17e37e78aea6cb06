/*
 * Formats numbers into text, reads 32-bit integers, maps ASCII case and makes outside text
 * printable. TryStrToInt picks a parser from the first non-blank character. Each parser checks for
 * overflow digit by digit and then checks the exact range at the end. StrToInt wraps TryStrToInt
 * in an exception whose message passes through PrintableExcerpt.
 */
#include "base/Text.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "base/Exception.h"

// The first vsnprintf measures the result on a copy of the argument list, because that call
// consumes the list it is given. The buffer is then one byte longer, for the terminating zero. A
// length of 0, or a negative length (a formatting error), gives the empty string.
std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list measure;
  va_copy(measure, args);
  const int length = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  std::string result;
  if (length > 0) {
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    result.assign(buffer.data(), static_cast<size_t>(length));
  }
  va_end(args);
  return result;
}

std::string IntToStr(int32_t value) { return Format("%d", static_cast<int>(value)); }

namespace {

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Hexadecimal digits to the end; the result is the 32-bit pattern.
bool ParseHex(std::string_view digits, int32_t& value) {
  if (digits.empty()) return false;
  uint32_t accumulated = 0;
  for (char c : digits) {
    const int digit = HexDigitValue(c);
    // Checking before the shift keeps the sum within 32 bits: eight digits fit and a ninth fails,
    // so "$FFFFFFFF" gives -1.
    if (digit < 0 || accumulated > 0x0FFFFFFFu) return false;
    accumulated = accumulated * 16 + static_cast<uint32_t>(digit);
  }
  value = static_cast<int32_t>(accumulated);
  return true;
}

// Decimal digits to the end; a negative number may reach 2147483648.
bool ParseDecimal(std::string_view digits, bool negative, int32_t& value) {
  if (digits.empty()) return false;
  uint32_t magnitude = 0;
  for (char c : digits) {
    // 214748364 is the largest magnitude that still fits in 32 bits after a multiply by ten and an
    // added digit; the exact bound for each sign is checked after the loop.
    if (c < '0' || c > '9' || magnitude > 214748364u) return false;
    magnitude = magnitude * 10 + static_cast<uint32_t>(c - '0');
  }
  if (magnitude > (negative ? 2147483648u : 2147483647u)) return false;
  // Negating in unsigned arithmetic lets a magnitude of 2147483648 become INT32_MIN without signed
  // overflow.
  value = negative ? static_cast<int32_t>(0u - magnitude) : static_cast<int32_t>(magnitude);
  return true;
}

}  // namespace

bool TryStrToInt(std::string_view text, int32_t& value) {
  const size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return false;
  const std::string_view rest = text.substr(start);
  // Only one sign or prefix is taken: "--5" and "-$10" reach a parser that rejects the second
  // character, and trailing blanks always fail.
  switch (rest[0]) {
    case '-':
      return ParseDecimal(rest.substr(1), true, value);
    case '+':
      return ParseDecimal(rest.substr(1), false, value);
    case '$':
    case 'x':
    case 'X':
      return ParseHex(rest.substr(1), value);
    case '0':
      // A lone "0" or "0123" stays decimal.
      if (rest.size() > 1 && (rest[1] == 'x' || rest[1] == 'X')) return ParseHex(rest.substr(2), value);
      return ParseDecimal(rest, false, value);
    default:
      return ParseDecimal(rest, false, value);
  }
}

int32_t StrToInt(std::string_view text) {
  int32_t value = 0;
  if (!TryStrToInt(text, value)) {
    throw EConvertError(Format("'%s' is not a valid integer value", PrintableExcerpt(text).c_str()));
  }
  return value;
}

std::string UpperCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

std::string LowerCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return result;
}

// Compares upper-cased copies, so only ASCII letters match without regard to case.
bool SameText(std::string_view a, std::string_view b) { return UpperCase(a) == UpperCase(b); }

std::string Trim(std::string_view text) {
  // The casts to unsigned char make bytes 0x80 and above count as text, not blanks.
  size_t first = 0;
  size_t last = text.size();
  while (first < last && static_cast<unsigned char>(text[first]) <= ' ') ++first;
  while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
  return std::string(text.substr(first, last - first));
}

std::string PrintableExcerpt(std::string_view text) {
  // The length is measured before the cut: a 250-character text becomes 200 characters plus "...",
  // 203 in all.
  const bool cut = text.size() > kMaxExcerpt;
  std::string result(text.substr(0, kMaxExcerpt));
  for (char& c : result) {
    if (!IsPrintable(c)) c = '?';
  }
  if (cut) result += "...";
  return result;
}
