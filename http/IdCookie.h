// One cookie as a server sent it: the "Set-cookie" (RFC 2109) and
// "Set-cookie2" (RFC 2965) kinds over the Netscape base.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Which rules a stored cookie follows when it writes itself out.
enum class TIdCookieVariant { Netscape, RFC2109, RFC2965 };

// The attribute pieces of a cookie line after the name and value, each with
// its name part in upper case.
using TIdCookieAttributes = std::vector<std::string>;

class TIdNetscapeCookie {
 public:
  virtual ~TIdNetscapeCookie() = default;
  TIdNetscapeCookie(const TIdNetscapeCookie&) = delete;
  TIdNetscapeCookie& operator=(const TIdNetscapeCookie&) = delete;

  // Takes `text` as the cookie text and reads every field from it; a text
  // equal to the current one is not read again. Pieces are separated by ";"
  // and trimmed; the first is name "=" value, the others are attributes whose
  // names are compared without regard to case. Raises EConvertError only for
  // a "Set-cookie2" port that is not an integer.
  void SetCookieText(const std::string& text);
  const std::string& CookieText() const { return cookieText_; }

  // The text this cookie writes for itself: name "=" value, then "; path=",
  // "; expires=", "; domain=" for those that are not empty and "; secure".
  virtual std::string SelfText() const;

  std::string CookieName;
  std::string Value;
  std::string Path;
  std::string Domain;
  std::string Expires;  // the expiry as Internet date text; empty for none
  bool Secure = false;
  int64_t MaxAge = -1;  // seconds; -1 for none
  std::string Version;
  std::string Comment;
  TIdCookieVariant Variant = TIdCookieVariant::Netscape;

 protected:
  TIdNetscapeCookie() = default;
  // Sets every field of the class from the attributes.
  virtual void LoadAttributes(const TIdCookieAttributes& attributes);

 private:
  std::string cookieText_;
};

// A cookie of a "Set-cookie" line.
class TIdCookieRFC2109 : public TIdNetscapeCookie {
 public:
  TIdCookieRFC2109() = default;
  // Adds "; max-age=" (when there is no expiry text), "; comment=" and
  // "; version=".
  std::string SelfText() const override;

 protected:
  // Reads "max-age", "version" and "comment". Without an expiry text the
  // cookie is marked Netscape, and a maximum age of 0 or more becomes the
  // expiry text of now plus that many seconds.
  void LoadAttributes(const TIdCookieAttributes& attributes) override;
  virtual TIdCookieVariant OwnVariant() const { return TIdCookieVariant::RFC2109; }
};

// A cookie of a "Set-cookie2" line.
class TIdCookieRFC2965 : public TIdCookieRFC2109 {
 public:
  TIdCookieRFC2965() = default;

  std::string CommentURL;
  bool Discard = false;
  // The "Port" attribute: 80 when it is absent or empty, the listed ports
  // when it is a quoted list of integers, none for any other value. Stored
  // only: it does not decide where the cookie is sent.
  std::vector<int32_t> PortList;

 protected:
  void LoadAttributes(const TIdCookieAttributes& attributes) override;
  TIdCookieVariant OwnVariant() const override { return TIdCookieVariant::RFC2965; }
};
