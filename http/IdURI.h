// The parts of a URL, how a URL text is split into them and put back
// together, and how a relative path is joined onto a base path. Nothing is
// percent-encoded or decoded: every part is the text as it was written.
#pragma once

#include <string>
#include <string_view>

#include "http/IdException.h"

// BuildAbsoluteUri without a protocol or a host.
class EIdURIException : public EIdException {
 public:
  using EIdException::EIdException;
};

class TIdURI {
 public:
  // Replaces every part by those of `url`. Every "\" becomes "/". A text
  // without "://" is a relative reference: it has no protocol, user
  // information, host or port, and its path gets no leading "/". The
  // parameters start at the first "?" or, when there is none, at the first
  // "="; the bookmark is the text after the first "#" of the document or,
  // when that has none, of the parameters. Never raises.
  void SplitUrl(std::string_view url);

  // protocol "://" [user [":" password] "@"] host [":" port] path document
  // parameters ["#" bookmark]. The user information is added only when
  // `withUserInfo` is set and the user name is not empty, the bookmark only
  // when `withBookmark` is set and it is not empty. Raises EIdURIException
  // "Protocol field is empty" or "Host field is empty".
  std::string BuildAbsoluteUri(bool withUserInfo, bool withBookmark) const;

  std::string URI;  // the whole URL as it was given
  std::string Protocol;
  std::string Username;
  std::string Password;
  std::string Host;
  std::string Port;  // text; empty when the URL names none
  std::string Path;  // ends with "/" unless empty
  std::string Document;
  std::string Params;  // starts with its "?" or "="
  std::string Bookmark;
};

// `newPath` joined onto `basePath` with "/" as the delimiter: a new path that
// starts with "/" replaces the base; otherwise it is appended, runs of "/"
// collapse and each ".." segment removes the segment before it (never going
// above the start). A "." segment stays. The result ends with "/" only when
// the new path is empty or ends with "/", or the result is just "/".
std::string JoinPath(std::string_view basePath, std::string_view newPath);
