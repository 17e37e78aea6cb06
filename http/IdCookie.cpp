#include "http/IdCookie.h"

#include <algorithm>

#include "base/Text.h"
#include "http/InternetDate.h"

namespace {

constexpr size_t npos = std::string::npos;

// Pieces of a cookie line split at ";", each trimmed, a trailing empty piece
// dropped; a line without ";" is one piece as it is.
std::vector<std::string> SplitPieces(const std::string& text) {
  if (text.find(';') == npos) return {text};
  std::vector<std::string> pieces;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(';', start);
    pieces.push_back(Trim(std::string_view(text).substr(start, end == npos ? npos : end - start)));
    if (end == npos) break;
    start = end + 1;
  }
  if (pieces.back().empty()) pieces.pop_back();
  return pieces;
}

std::string_view NamePart(std::string_view piece) { return piece.substr(0, piece.find('=')); }

// The value of the first attribute named `name`; empty when there is none or
// it has no "=".
std::string AttributeValue(const TIdCookieAttributes& attributes, std::string_view name) {
  for (const std::string& piece : attributes) {
    if (SameText(NamePart(piece), name)) {
      const size_t equals = piece.find('=');
      return equals == npos ? std::string() : piece.substr(equals + 1);
    }
  }
  return std::string();
}

// A piece that is just the word `name`, as "secure" is.
bool HasFlag(const TIdCookieAttributes& attributes, std::string_view name) {
  for (const std::string& piece : attributes) {
    if (SameText(piece, name)) return true;
  }
  return false;
}

// A decimal 64-bit integer with optional leading spaces and sign; false for
// anything else, a number out of range included.
bool TryStrToInt64(std::string_view text, int64_t& value) {
  size_t i = text.find_first_not_of(' ');
  if (i == npos) return false;
  const bool negative = text[i] == '-';
  if (text[i] == '-' || text[i] == '+') ++i;
  if (i == text.size()) return false;
  const uint64_t limit = negative ? 9223372036854775808u : 9223372036854775807u;
  uint64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    const uint64_t digit = static_cast<uint64_t>(c - '0');
    if (magnitude > (limit - digit) / 10) return false;
    magnitude = magnitude * 10 + digit;
  }
  value = negative ? static_cast<int64_t>(0u - magnitude) : static_cast<int64_t>(magnitude);
  return true;
}

void AddAttribute(std::string& text, const char* name, const std::string& value) {
  if (!value.empty()) text += std::string("; ") + name + "=" + value;
}

}  // namespace

void TIdNetscapeCookie::SetCookieText(const std::string& text) {
  if (text == cookieText_ && !text.empty()) return;
  cookieText_ = text;
  std::vector<std::string> pieces = SplitPieces(text);
  const std::string& first = pieces.front();
  const size_t equals = first.find('=');
  CookieName = first.substr(0, equals);
  Value = equals == npos ? std::string() : first.substr(equals + 1);

  TIdCookieAttributes attributes(pieces.begin() + 1, pieces.end());
  for (std::string& piece : attributes) {
    const size_t nameEnd = std::min(piece.find('='), piece.size());
    piece.replace(0, nameEnd, UpperCase(std::string_view(piece).substr(0, nameEnd)));
  }
  LoadAttributes(attributes);
}

void TIdNetscapeCookie::LoadAttributes(const TIdCookieAttributes& attributes) {
  Path = AttributeValue(attributes, "PATH");
  if (!Path.empty() && Path.front() == '"') Path.erase(0, 1);
  if (!Path.empty() && Path.back() == '"') Path.pop_back();
  Expires = AttributeValue(attributes, "EXPIRES");
  Domain = AttributeValue(attributes, "DOMAIN");
  Secure = HasFlag(attributes, "SECURE");
  Variant = TIdCookieVariant::Netscape;
}

std::string TIdNetscapeCookie::SelfText() const {
  std::string text = CookieName + "=" + Value;
  AddAttribute(text, "path", Path);
  // Written whatever the variant, so that a cookie replaced by this one
  // takes its expiry too.
  AddAttribute(text, "expires", Expires);
  AddAttribute(text, "domain", Domain);
  if (Secure) text += "; secure";
  return text;
}

void TIdCookieRFC2109::LoadAttributes(const TIdCookieAttributes& attributes) {
  TIdNetscapeCookie::LoadAttributes(attributes);
  if (!TryStrToInt64(AttributeValue(attributes, "MAX-AGE"), MaxAge)) MaxAge = -1;
  Version = AttributeValue(attributes, "VERSION");
  Comment = AttributeValue(attributes, "COMMENT");
  Variant = OwnVariant();
  if (Expires.empty()) {
    Variant = TIdCookieVariant::Netscape;
    // However large the age, the expiry stays a date the client can write.
    if (MaxAge >= 0) Expires = DateTimeToInternetStr(IncSeconds(Now(), MaxAge));
  }
}

std::string TIdCookieRFC2109::SelfText() const {
  std::string text = TIdNetscapeCookie::SelfText();
  if (MaxAge >= 0 && Expires.empty()) text += "; max-age=" + std::to_string(MaxAge);
  AddAttribute(text, "comment", Comment);
  AddAttribute(text, "version", Version);
  return text;
}

void TIdCookieRFC2965::LoadAttributes(const TIdCookieAttributes& attributes) {
  TIdCookieRFC2109::LoadAttributes(attributes);
  CommentURL = AttributeValue(attributes, "COMMENTURL");
  Discard = HasFlag(attributes, "DISCARD");
  PortList.clear();
  const std::string ports = AttributeValue(attributes, "PORT");
  if (ports.empty()) {
    PortList.push_back(80);
  } else if (ports.size() >= 2 && ports.front() == '"' && ports.back() == '"') {
    const std::string_view list = std::string_view(ports).substr(1, ports.size() - 2);
    size_t start = 0;
    while ((start = list.find_first_not_of(", \t", start)) != npos) {
      const size_t end = list.find_first_of(", \t", start);
      int32_t port = 0;
      // The port list plays no part in sending cookies: a list that cannot
      // be read is left empty, as an unquoted one is, rather than fail the
      // response that carried it.
      if (!TryStrToInt(list.substr(start, end == npos ? npos : end - start), port)) {
        PortList.clear();
        return;
      }
      PortList.push_back(port);
      start = end;
    }
    if (PortList.empty()) PortList.push_back(80);
  }
}
