#include "http/IdURI.h"

#include <algorithm>

namespace {

constexpr size_t npos = std::string_view::npos;

// Moves the text after the first `mark` of `from` into `to`, the mark itself
// dropped. Leaves both alone when there is no mark.
void CutAfter(std::string& from, char mark, std::string& to) {
  const size_t at = from.find(mark);
  if (at == npos) return;
  to = from.substr(at + 1);
  from.erase(at);
}

// Path, document and parameters of the text after the authority (or of a
// whole relative reference). A parameter part may start at "=" when there is
// no "?", so "/a/b=c" is the document "b" with the parameters "=c".
void SplitResource(std::string_view rest, bool absolute, TIdURI& uri) {
  size_t split = rest.find('?');
  if (split == npos) split = rest.find('=');
  const size_t pathEnd = rest.rfind('/', split);
  const size_t documentStart = pathEnd == npos ? 0 : pathEnd + 1;
  uri.Path = absolute ? "/" : "";
  uri.Path.append(rest.substr(0, documentStart));
  if (split == npos) {
    uri.Document = rest.substr(documentStart);
  } else {
    uri.Document = rest.substr(documentStart, split - documentStart);
    uri.Params = rest.substr(split);
  }
  if (absolute) CutAfter(uri.Document, '#', uri.Bookmark);
}

}  // namespace

void TIdURI::SplitUrl(std::string_view url) {
  *this = TIdURI();
  URI = url;
  std::string text(url);
  std::replace(text.begin(), text.end(), '\\', '/');

  const size_t protocolEnd = text.find("://");
  if (protocolEnd == npos) {
    SplitResource(text, false, *this);
  } else {
    Protocol = text.substr(0, protocolEnd);
    const std::string_view afterProtocol = std::string_view(text).substr(protocolEnd + 3);
    const size_t slash = afterProtocol.find('/');
    std::string authority(afterProtocol.substr(0, slash));
    const std::string_view rest = slash == npos ? std::string_view() : afterProtocol.substr(slash + 1);

    const size_t at = authority.find('@');
    if (at != npos) {
      Username = authority.substr(0, at);
      authority.erase(0, at + 1);
      CutAfter(Username, ':', Password);
      if (Username.empty()) Password.clear();
    }
    Host = authority;
    CutAfter(Host, ':', Port);
    SplitResource(rest, true, *this);
  }
  if (Bookmark.empty()) CutAfter(Params, '#', Bookmark);
}

std::string TIdURI::BuildAbsoluteUri(bool withUserInfo, bool withBookmark) const {
  if (Protocol.empty()) throw EIdURIException("Protocol field is empty");
  std::string result = Protocol + "://";
  if (withUserInfo && !Username.empty()) {
    result += Username;
    if (!Password.empty()) result += ":" + Password;
    result += "@";
  }
  if (Host.empty()) throw EIdURIException("Host field is empty");
  result += Host;
  if (!Port.empty()) result += ":" + Port;
  result += Path + Document + Params;
  if (withBookmark && !Bookmark.empty()) result += "#" + Bookmark;
  return result;
}

std::string JoinPath(std::string_view basePath, std::string_view newPath) {
  if (!newPath.empty() && newPath.front() == '/') return std::string(newPath);
  const bool keepTrailingSlash = newPath.empty() || newPath.back() == '/';

  std::string work(basePath);
  if (!work.empty() && work.back() != '/') work += '/';
  work.append(newPath);

  std::string result;
  result.reserve(work.size());
  for (size_t i = 0; i < work.size(); ++i) {
    const char c = work[i];
    if (c == '/') {
      if (i == 0 || result.empty() || result.back() != '/') result += '/';
      continue;
    }
    // ".." as a whole segment removes the segment before it. Only a whole
    // segment: "..b" is a name like any other.
    const bool dotDotSegment =
        c == '.' && i + 1 < work.size() && work[i + 1] == '.' && (i + 2 == work.size() || work[i + 2] == '/');
    if (dotDotSegment && !result.empty() && result.back() == '/') {
      ++i;
      if (result == "/") continue;  // nothing above the root
      result.pop_back();
      const size_t previous = result.rfind('/');
      result.erase(previous == std::string::npos ? 0 : previous + 1);
      continue;
    }
    result += c;
  }
  if (result != "/" && !result.empty() && result.back() == '/' && !keepTrailingSlash) result.pop_back();
  return result;
}
