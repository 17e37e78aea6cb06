/*
 * Builds the typed reads and writes of the settings file on the two text calls, ReadProfileText
 * and WriteProfileText. Integers and flags are parsed as integers, with the caller's fallback.
 * Floats, dates and times are stored as decimal text, and the date and time calls only forward to
 * ReadFloat and WriteFloat.
 */
#include <cstdlib>

#include "base/Text.h"
#include "profile/IniFile.h"
#include "profile/ParseIntegerOr.h"

int32_t TCustomIniFile::ReadProfileInt(const std::string& section, const std::string& key, int32_t fallback) {
  // A stored "0x1F" needs no rewriting to "$1F" first: the parser reads both.
  return ParseIntegerOr(ReadProfileText(section, key, ""), fallback);
}

void TCustomIniFile::WriteProfileInt(const std::string& section, const std::string& key, int32_t value) {
  WriteProfileText(section, key, IntToStr(value));
}

bool TCustomIniFile::ReadProfileFlag(const std::string& section, const std::string& key, bool fallback) {
  // Any nonzero stored number reads as true, so a stored "2" is true. The fallback enters the
  // integer read as 1 or 0.
  return ReadProfileInt(section, key, fallback ? 1 : 0) != 0;
}

void TCustomIniFile::WriteProfileFlag(const std::string& section, const std::string& key, bool value) {
  WriteProfileText(section, key, value ? "1" : "0");
}

// The date, time and floating-point values are kept as plain decimal numbers
// of the TDateTime scale; the launcher stores none of them.
double TCustomIniFile::ReadFloat(const std::string& section, const std::string& key, double fallback) {
  const std::string text = ReadProfileText(section, key, "");
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // strtod must use up the whole text. "1.5" gives 1.5, but "1.5x" stops at 'x' and an empty value
  // parses nothing, so both return the fallback.
  return text.empty() || *end != '\0' ? fallback : value;
}

void TCustomIniFile::WriteFloat(const std::string& section, const std::string& key, double value) {
  // %.15g keeps up to 15 significant digits and drops trailing zeros, so 45000.5 is written as
  // "45000.5".
  WriteProfileText(section, key, Format("%.15g", value));
}

TDateTime TCustomIniFile::ReadDate(const std::string& section, const std::string& key, TDateTime fallback) {
  return ReadFloat(section, key, fallback);
}

TDateTime TCustomIniFile::ReadDateTime(const std::string& section, const std::string& key, TDateTime fallback) {
  return ReadFloat(section, key, fallback);
}

TDateTime TCustomIniFile::ReadTime(const std::string& section, const std::string& key, TDateTime fallback) {
  return ReadFloat(section, key, fallback);
}

void TCustomIniFile::WriteDate(const std::string& section, const std::string& key, TDateTime value) {
  WriteFloat(section, key, value);
}

void TCustomIniFile::WriteDateTime(const std::string& section, const std::string& key, TDateTime value) {
  WriteFloat(section, key, value);
}

void TCustomIniFile::WriteTime(const std::string& section, const std::string& key, TDateTime value) {
  WriteFloat(section, key, value);
}
