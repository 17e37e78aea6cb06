// Text helpers. Text is single-byte ANSI held in std::string, one character
// per byte; bytes from the network become text unchanged.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// printf-style formatting into a new string.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Decimal text of a 32-bit signed integer ("%d").
std::string IntToStr(int32_t value);

// Reads the whole text as a 32-bit signed integer: optional leading blanks
// (spaces only), then a decimal number with an optional sign, or a
// hexadecimal one after "$", "x", "X", "0x" or "0X" (never signed, read as a
// 32-bit pattern). Returns false, leaving `value` alone, for anything else or
// for a number outside the 32-bit range.
bool TryStrToInt(std::string_view text, int32_t& value);

// TryStrToInt that raises EConvertError "'<text>' is not a valid integer
// value" on failure, with the text as PrintableExcerpt gives it: the text
// may come from a server.
int32_t StrToInt(std::string_view text);

// ASCII-only case mapping, as the system code page does for these letters.
std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);
bool SameText(std::string_view a, std::string_view b);

// Removes leading and trailing characters at or below the space.
std::string Trim(std::string_view text);

// Whether a character is not a control byte (below the space, or DEL).
inline bool IsPrintable(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 0x20 && byte != 0x7F;
}

// Text from outside (a server's reason phrase, a header value) made fit for a
// message box: every control byte becomes '?', and past kMaxExcerpt
// characters the text is cut and ends in "...".
constexpr size_t kMaxExcerpt = 200;
std::string PrintableExcerpt(std::string_view text);
