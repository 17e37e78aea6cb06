// Response reading: the status line, the header lines and the body framing.
// Every count and size here comes from the server, so each read is checked
// against what the response may still bring (see TIdHTTP's ceilings) before
// it starts.
#include <algorithm>
#include <climits>
#include <cstring>
#include <string_view>
#include <vector>

#include "base/Text.h"
#include "http/HttpHeaderValues.h"
#include "http/IdHTTP.h"
#include "http/IdHTTPException.h"

namespace {

// Passes writes on to the sink while they stay within `room` bytes: the
// ceiling of a body read until the peer closes.
class TCeilingStream : public TStream {
 public:
  TCeilingStream(TStream& sink, int32_t& room, std::function<void()> onCeiling)
      : sink_(sink), room_(room), onCeiling_(std::move(onCeiling)) {}

  int32_t Read(void* buffer, int32_t count) override { return sink_.Read(buffer, count); }
  int32_t Write(const void* buffer, int32_t count) override {
    if (count > room_) onCeiling_();
    room_ -= std::max(count, 0);
    return sink_.Write(buffer, count);
  }
  int32_t Seek(int32_t offset, TSeekOrigin origin) override { return sink_.Seek(offset, origin); }
  void SetSize(int32_t size) override { sink_.SetSize(size); }
  int32_t Size() override { return sink_.Size(); }

 private:
  TStream& sink_;
  int32_t& room_;
  std::function<void()> onCeiling_;
};

// The size of a chunk-size line (RFC 7230, section 4.1): the hexadecimal
// digits before the first ";" (an extension) or blank; -1 when that text is
// empty or not entirely hexadecimal digits. A size beyond 32 bits is
// INT32_MAX, which no body may reach.
int32_t ChunkSize(std::string_view line) {
  const std::string_view digits = line.substr(0, line.find_first_of("; \t"));
  if (digits.empty()) return -1;
  int64_t size = 0;
  for (const char c : digits) {
    int digit = 0;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return -1;
    }
    size = std::min<int64_t>(size * 16 + digit, INT32_MAX);
  }
  return static_cast<int32_t>(size);
}

// The value of every line named `name`, in order.
std::vector<std::string> ValuesOf(const TIdHeaderList& lines, std::string_view name) {
  TIdHeaderList values;
  lines.HeaderValuesAll(name, values);
  return values.Lines();
}

// The items of every value, in order.
std::vector<std::string> ItemsOf(const std::vector<std::string>& values) {
  std::vector<std::string> items;
  for (const std::string& value : values) {
    for (std::string& item : ListItems(value)) items.push_back(std::move(item));
  }
  return items;
}

// The values joined by ", ", made fit for an error message.
std::string Excerpt(const std::vector<std::string>& values) {
  std::string joined;
  for (const std::string& value : values) joined += (joined.empty() ? "" : ", ") + value;
  return PrintableExcerpt(joined);
}

}  // namespace

void TIdHTTP::RaiseResponseError(const std::string& message) {
  Disconnect();
  throw EIdHTTPResponseError(message);
}

void TIdHTTP::RaiseBodyTooLong() {
  RaiseResponseError(Format("The response body is longer than %d bytes.", MaxResponseBodySize));
}

int32_t TIdHTTP::LineLimit() const {
  return MaxLineLength > 0 ? std::min(MaxLineLength, kMaxResponseHeadSize) : kMaxResponseHeadSize;
}

std::string TIdHTTP::ReadResponseLine() {
  std::string line = ReadLine("\n", -1, LineLimit());
  // A line that the close cut short is not a line: taken as one, a cut
  // header or trailer section would pass for a complete one.
  if (ReadLnEmpty()) throw EIdConnClosedGracefully();
  return line;
}

std::string TIdHTTP::ReadHeadLine() {
  std::string line = ReadResponseLine();
  // Two bytes of line end at least, so that empty lines count too.
  const int64_t cost = static_cast<int64_t>(line.size()) + 2;
  if (cost > headRoom_) {
    RaiseResponseError(Format("The response head is longer than %d bytes.", kMaxResponseHeadSize));
  }
  headRoom_ -= static_cast<int32_t>(cost);
  return line;
}

void TIdHTTP::ReadStatusLine() {
  Response.StatusLine = ReadHeadLine();
  Response.ResponseCode = ParseStatusCode(Response.StatusLine);
}

void TIdHTTP::ReadResponseHead() {
  Response.RawHeaders.Clear();
  std::string line = ReadHeadLine();
  while (!line.empty()) {
    Response.RawHeaders.Add(std::move(line));
    try {
      line = ReadHeadLine();
    } catch (const EIdConnClosedGracefully&) {
      Disconnect();
      break;
    }
  }
  Response.FillFields(Now());
}

void TIdHTTP::StoreCookies() {
  if (CookieManager() == nullptr && AllowCookies) {
    cookieManager_.Own(std::make_unique<TIdCookieManager>());
  }
  if (CookieManager() != nullptr) CookieManager()->AddCookies(Response.RawHeaders, url_);
}

void TIdHTTP::ReadCountedBody(TStream& sink, int32_t count) {
  if (count > bodyRoom_) RaiseBodyTooLong();
  bodyRoom_ -= count;
  ReadIntoStream(sink, count, false);
}

int32_t TIdHTTP::ReadChunkSize() {
  const std::string line = ReadResponseLine();
  const int32_t size = ChunkSize(line);
  if (size < 0) {
    RaiseResponseError(Format("The response has an invalid chunk size: '%s'.", PrintableExcerpt(line).c_str()));
  }
  return size;
}

void TIdHTTP::ReadChunkedBody(TStream& sink) {
  DoStatus(TIdStatus::hsStatusText, "Chunk Started");
  int32_t size = ReadChunkSize();
  while (size > 0) {
    ReadCountedBody(sink, size);
    // RFC 9112, section 7.1: the data ends with its line end. More data
    // means the size did not frame the chunk, and what follows is unknown.
    if (!ReadResponseLine().empty()) {
      RaiseResponseError("The response has a chunk longer than its chunk size.");
    }
    size = ReadChunkSize();
  }
  // The trailer section (section 7.1.2) runs to its empty line; it is head
  // text, so it counts against what the head may still take.
  while (!ReadHeadLine().empty()) {
  }
}

void TIdHTTP::ReadBody() {
  TStream* sink = Response.ContentStream;
  if (sink == nullptr) return;
  // RFC 9112, section 6.3, rule 1: these responses end with their head
  // whatever their header fields say; reading on would wait for bytes that
  // never come (or take the next response's).
  const int32_t code = Response.ResponseCode;
  if (Request.Method == TIdHTTPMethod::hmHead || code / 100 == 1 || code == 204 || code == 304) return;

  // RFC 9112, section 5.1: no blank may stand before the colon. Such a
  // line does not name the field, so a framing field written that way would
  // be passed over and the body read by some other rule.
  for (const std::string& line : Response.RawHeaders.Lines()) {
    const std::string_view name = std::string_view(line).substr(0, line.find(':'));
    if (name.size() < line.size() && !name.empty() && static_cast<unsigned char>(name.back()) <= ' ' &&
        (SameText(Trim(name), "Content-Length") || SameText(Trim(name), "Transfer-Encoding"))) {
      RaiseResponseError(
          Format("The response has a blank before the colon of '%s'.", PrintableExcerpt(Trim(name)).c_str()));
    }
  }
  bodyRoom_ = MaxResponseBodySize;
  const std::vector<std::string> codings = ValuesOf(Response.RawHeaders, "Transfer-Encoding");
  const std::vector<std::string> lengths = ValuesOf(Response.RawHeaders, "Content-Length");
  if (!codings.empty()) {
    // Rule 4: only a final "chunked" frames the body; any other coding
    // would hand back coded bytes (compressed, say) as the answer.
    const std::vector<std::string> items = ItemsOf(codings);
    if (items.size() != 1 || !SameText(items[0], "chunked")) {
      RaiseResponseError(
          Format("The response uses a transfer coding other than chunked: '%s'.", Excerpt(codings).c_str()));
    }
    ReadChunkedBody(*sink);
    // Rule 3: the coding overrides a "Content-Length", but a response with
    // both may be smuggling a second response past the length: the
    // connection is not used again.
    if (!lengths.empty()) Disconnect();
  } else if (lengths.empty()) {
    // Rule 7: the body runs until the server closes.
    TCeilingStream limited(*sink, bodyRoom_, [this] { RaiseBodyTooLong(); });
    ReadIntoStream(limited, -1, true);
  } else {
    // A close before the last byte raises: a body cut short is no answer.
    const int32_t length = BodyLength(lengths);
    if (length > 0) ReadCountedBody(*sink, length);
  }
}

int32_t TIdHTTP::BodyLength(const std::vector<std::string>& lengths) {
  // Rule 5: a length that cannot be read, or lengths that differ, leave the
  // end of the body unknown. Equal ones (a list, or the line repeated) are
  // one length.
  const std::vector<std::string> items = ItemsOf(lengths);
  if (items.empty()) RaiseResponseError("The response has an invalid Content-Length: ''.");
  const int32_t length = ParseContentLength(items[0]);
  for (const std::string& item : items) {
    const int32_t value = ParseContentLength(item);
    if (value < 0) {
      RaiseResponseError(Format("The response has an invalid Content-Length: '%s'.", PrintableExcerpt(item).c_str()));
    }
    if (value != length) {
      RaiseResponseError(Format("The response has differing Content-Length values: '%s'.", Excerpt(lengths).c_str()));
    }
  }
  return length;
}
