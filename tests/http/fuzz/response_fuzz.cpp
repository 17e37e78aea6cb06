// Feeds any bytes to the HTTP client as a server's answers to FetchText,
// through the real connection and response reading, over an in-memory
// socket layer with a clock of its own. The first byte picks settings (bit
// 0: follow redirects, bit 1: HTTP/1.0, bit 2: answer challenges in the
// call, bit 3: the server falls silent instead of closing, bits 4 to 6: the
// pace of the server's pieces), the second the size of each piece (1 to 256
// bytes, so lines and chunks break at every place); the rest is what the
// server sends, then it closes or falls silent.
//
// With the settings the program uses (bits 0 to 2 clear) the first call's
// result, its body or the kind of its error, must be what a small separate
// reading of the same bytes by the HTTP/1.1 message rules gives (Reading
// below). Under any settings a call may fail only with the client's
// exceptions, and a wait without a time limit on a silent server, which
// would never end, is a fault.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "base/Exception.h"
#include "http/IdException.h"
#include "http/IdHTTP.h"
#include "http/IdHTTPException.h"
#include "tests/http/fuzz/FuzzCheck.h"

namespace {

// Milliseconds between the server's pieces, by bits 4 to 6 of the settings:
// from all at once to a pace at which the whole answer cannot come within
// the client's 60 s.
constexpr int64_t kPaces[] = {0, 1, 40, 250, 1000, 7000, 20000, 61000};

// The server's bytes as events on a clock that starts when the request goes
// out: piece k arrives (k + 1) * pace ms after it, and after the last piece
// the close, unless the server falls silent. A wait for data moves the clock
// to the next arrival, or by the whole wait when nothing arrives within it.
// What the client sends is counted and dropped; reconnecting opens the layer
// again on the bytes that are left.
class BytesPeer : public TIdIOHandler {
 public:
  BytesPeer(std::string_view bytes, size_t piece, int64_t pace, bool silent)
      : bytes_(bytes), piece_(piece), pace_(pace), silent_(silent) {}

  void Close() override { open_ = false; }
  void ConnectClient(const std::string&, int32_t, const std::string&, int32_t, int32_t, int32_t, int32_t) override {
    ++connects;
  }
  bool Connected() override { return open_; }
  void Open() override { open_ = true; }
  bool WaitReadable(int32_t milliseconds) override {
    if (!open_) throw EIdConnClosedGracefully();
    if (silent_ && sent_ == bytes_.size()) {
      Check(milliseconds != -2);
      now_ += std::max(milliseconds, 0);
      return false;
    }
    const int64_t arrival = (events_ + 1) * pace_;
    if (milliseconds == -2 || arrival <= now_ + milliseconds) {
      now_ = std::max(now_, arrival);
      return true;
    }
    now_ += milliseconds;
    return false;
  }
  int32_t Receive(void* buffer, int32_t length) override {
    if (!open_) throw EIdClosedSocket();
    const size_t n = std::min({bytes_.size() - sent_, static_cast<size_t>(length), piece_});
    std::memcpy(buffer, bytes_.data() + sent_, n);
    sent_ += n;
    if (n > 0) ++events_;
    return static_cast<int32_t>(n);
  }
  int32_t Send(const void*, int32_t length) override {
    if (!open_) throw EIdClosedSocket();
    return length;
  }
  std::chrono::steady_clock::time_point Now() override {
    return std::chrono::steady_clock::time_point(std::chrono::milliseconds(now_));
  }

  int connects = 0;

 private:
  std::string_view bytes_;
  size_t piece_;
  int64_t pace_;
  bool silent_;
  bool open_ = false;
  size_t sent_ = 0;
  int64_t events_ = 0;
  int64_t now_ = 0;
};

// What a call gave: a body, or the kind of its error.
enum class Kind { Body, Status, Malformed, Closed, Timeout, LineTooLong, Undecided, Other };

struct Outcome {
  Kind kind;
  std::string body;
};

Outcome OutcomeOf(const std::exception& error) {
  if (dynamic_cast<const EIdHTTPProtocolException*>(&error) != nullptr) return {Kind::Status, ""};
  if (dynamic_cast<const EIdHTTPResponseError*>(&error) != nullptr) return {Kind::Malformed, ""};
  if (dynamic_cast<const EIdConnClosedGracefully*>(&error) != nullptr) return {Kind::Closed, ""};
  if (dynamic_cast<const EIdReadTimeout*>(&error) != nullptr) return {Kind::Timeout, ""};
  if (dynamic_cast<const EIdReadLnMaxLineLengthExceeded*>(&error) != nullptr) return {Kind::LineTooLong, ""};
  if (std::string_view(error.what()) == "Undefined situation") return {Kind::Undecided, ""};
  return {Kind::Other, ""};
}

// A separate reading of the server's bytes as the answer to one GET, by RFC
// 9112 and the client's ceilings (a head of 256 KiB, lines of 16384
// characters, a body of 64 KiB), on the same clock as BytesPeer. Written
// apart from the client's code: where the two disagree, one of them frames
// the answer wrongly.
class Reading {
 public:
  Reading(std::string_view bytes, size_t piece, int64_t pace, bool silent)
      : bytes_(bytes), piece_(piece), pace_(pace), silent_(silent) {}

  Outcome Read() {
    try {
      return {Kind::Body, Answer()};
    } catch (const Kind kind) {
      return {kind, ""};
    }
  }

 private:
  static constexpr size_t kHeadCeiling = 256 * 1024;
  static constexpr size_t kLineCeiling = 16384;
  static constexpr size_t kBodyCeiling = 64 * 1024;

  std::string Answer() {
    std::string status;
    std::vector<std::string> head;
    bool closed = false;
    int code = -1;
    do {
      status = HeadLine();
      head.clear();
      // A close after the first header line ends the head.
      for (std::string line = HeadLine(); !line.empty();) {
        head.push_back(line);
        try {
          line = HeadLine();
        } catch (const Kind kind) {
          if (kind != Kind::Closed) throw;
          closed = true;
          break;
        }
      }
      code = StatusCode(status);
    } while (code >= 100 && code <= 199 && code != 101);

    const std::vector<std::string> locations = Values(head, "Location");
    if ((code / 100 == 3 && code != 304) || (!locations.empty() && !locations[0].empty()) || code / 100 != 2) {
      // The body of a status error must come within 2 s.
      deadline_ = std::min(deadline_, now_ + 2000);
      Body(code, head, closed);
      throw Kind::Status;
    }
    if (closed) throw Kind::Undecided;
    return Body(code, head, false);
  }

  // RFC 9112, section 4: "HTTP/" digit "." digit, a space, three digits, and
  // the end or a space before the reason.
  static int StatusCode(std::string_view line) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (line.size() < 12 || !line.starts_with("HTTP/") || !digit(line[5]) || line[6] != '.' || !digit(line[7]) ||
        line[8] != ' ' || !digit(line[9]) || !digit(line[10]) || !digit(line[11])) {
      return -1;
    }
    if (line.size() > 12 && line[12] != ' ') return -1;
    return std::stoi(std::string(line.substr(9, 3)));
  }

  static std::string Trimmed(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
    return std::string(text);
  }

  static bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
             return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
  }

  // The value of every field line named `name` (the text before its first
  // ":"), continuation lines (starting with a space or a tab) joined on.
  static std::vector<std::string> Values(const std::vector<std::string>& head, std::string_view name) {
    std::vector<std::string> values;
    for (size_t i = 0; i < head.size(); ++i) {
      const size_t colon = head[i].find(':');
      if (colon == std::string::npos || !SameLetters(std::string_view(head[i]).substr(0, colon), name)) continue;
      std::string value = Trimmed(std::string_view(head[i]).substr(colon + 1));
      for (size_t j = i + 1; j < head.size() && (head[j][0] == ' ' || head[j][0] == '\t'); ++j) {
        value = Trimmed(value) + " " + Trimmed(head[j]);
      }
      values.push_back(value);
    }
    return values;
  }

  // The comma-separated items of the values, trimmed, empty ones dropped.
  static std::vector<std::string> Items(const std::vector<std::string>& values) {
    std::vector<std::string> items;
    for (const std::string& value : values) {
      size_t start = 0;
      for (size_t comma; (comma = value.find(',', start)) != std::string::npos; start = comma + 1) {
        items.push_back(Trimmed(std::string_view(value).substr(start, comma - start)));
      }
      items.push_back(Trimmed(std::string_view(value).substr(start)));
    }
    std::erase(items, "");
    return items;
  }

  // After a close inside the head (`closed`) the framing is still judged,
  // but only a chunk size line is waited for; a body read by its length or
  // until the close takes the little that is held.
  std::string Body(int code, const std::vector<std::string>& head, bool closed) {
    if (code / 100 == 1 || code == 204 || code == 304) return "";
    // A framing field with a blank before its colon (RFC 9112, section 5.1).
    for (const std::string& line : head) {
      const size_t colon = line.find(':');
      if (colon == std::string::npos || colon == 0 || static_cast<unsigned char>(line[colon - 1]) > ' ') continue;
      const std::string name = Trimmed(std::string_view(line).substr(0, colon));
      if (SameLetters(name, "Content-Length") || SameLetters(name, "Transfer-Encoding")) throw Kind::Malformed;
    }
    bodyRoom_ = kBodyCeiling;
    const std::vector<std::string> codings = Values(head, "Transfer-Encoding");
    const std::vector<std::string> lengths = Values(head, "Content-Length");
    if (!codings.empty()) {
      const std::vector<std::string> items = Items(codings);
      if (items.size() != 1 || !SameLetters(items[0], "chunked")) throw Kind::Malformed;
      if (closed) throw Kind::Closed;
      return Chunks();
    }
    if (lengths.empty()) return closed ? "" : UntilClose();
    const std::vector<std::string> items = Items(lengths);
    if (items.empty()) throw Kind::Malformed;
    uint64_t length = 0;
    for (const std::string& item : items) {
      if (item.find_first_not_of("0123456789") != std::string::npos) throw Kind::Malformed;
      const std::string digits = item.substr(std::min(item.find_first_not_of('0'), item.size()));
      if (digits.size() > 10 || std::stoull("0" + digits) > INT32_MAX) throw Kind::Malformed;
      if (&item != &items[0] && std::stoull("0" + digits) != length) throw Kind::Malformed;
      length = std::stoull("0" + digits);
    }
    if (closed) {
      if (length > bodyRoom_) throw Kind::Malformed;
      return "";
    }
    return Counted(length);
  }

  // RFC 9112, section 7.1.
  std::string Chunks() {
    std::string body;
    for (;;) {
      const std::string line = Line();
      const size_t digits = std::min(line.find_first_not_of("0123456789abcdefABCDEF"), line.size());
      if (digits == 0 || (digits < line.size() && line[digits] != ';' && line[digits] != ' ' && line[digits] != '\t')) {
        throw Kind::Malformed;
      }
      uint64_t size = 0;
      for (size_t i = 0; i < digits && size <= kBodyCeiling; ++i)
        size = size * 16 + std::stoul(line.substr(i, 1), nullptr, 16);
      if (size == 0) break;
      body += Counted(size);
      if (!Line().empty()) throw Kind::Malformed;
    }
    // The trailer section, charged to the head.
    while (!HeadLine().empty()) {
    }
    return body;
  }

  // `count` bytes of body, within what the body may still take.
  std::string Counted(uint64_t count) {
    if (count > bodyRoom_) throw Kind::Malformed;
    bodyRoom_ -= count;
    if (count == 0) return "";
    if (count > bytes_.size() - pos_) {
      NeedClose();
      throw Kind::Closed;
    }
    Need(pos_ + count - 1);
    const std::string data(bytes_.substr(pos_, count));
    pos_ += count;
    return data;
  }

  // Everything until the close. The client takes what it holds, then
  // blocks of 32768 bytes, and the rest at the close; the block that passes
  // the ceiling ends the read once it is complete.
  std::string UntilClose() {
    const size_t rest = bytes_.size() - pos_;
    if (rest > kBodyCeiling) {
      const size_t held = received_ - pos_;
      if (held > kBodyCeiling) throw Kind::Malformed;
      const size_t blockEnd = held + (kBodyCeiling - held) / 32768 * 32768 + 32768;
      if (blockEnd <= rest) {
        Need(pos_ + blockEnd - 1);
      } else {
        NeedClose();
      }
      throw Kind::Malformed;
    }
    NeedClose();
    const std::string data(bytes_.substr(pos_));
    pos_ = bytes_.size();
    return data;
  }

  // A line of the head, charged to what the head may still take.
  std::string HeadLine() {
    std::string line = Line();
    if (line.size() + 2 > headRoom_) throw Kind::Malformed;
    headRoom_ -= line.size() + 2;
    return line;
  }

  // A line ended by LF, without it and a CR before it.
  std::string Line() {
    const size_t end = bytes_.find('\n', pos_);
    if (end != std::string_view::npos && end - pos_ <= kLineCeiling) {
      Need(end);
      std::string line(bytes_.substr(pos_, end - pos_));
      pos_ = end + 1;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return line;
    }
    // The client gives up once it holds more than a line may be.
    if (bytes_.size() - pos_ > kLineCeiling) {
      Need(pos_ + kLineCeiling);
      throw Kind::LineTooLong;
    }
    NeedClose();
    throw Kind::Closed;
  }

  // The byte at `index` must have arrived by the deadline.
  void Need(size_t index) {
    if (index < received_) return;
    const size_t event = index / piece_;
    Arrive(static_cast<int64_t>(event));
    received_ = std::min(bytes_.size(), (event + 1) * piece_);
  }

  // The close must have arrived by the deadline (every byte first); then
  // whatever still needs a byte is cut short.
  void NeedClose() {
    if (!bytes_.empty()) Need(bytes_.size() - 1);
    if (silent_) throw Kind::Timeout;
    if (!closeSeen_) Arrive(static_cast<int64_t>((bytes_.size() + piece_ - 1) / piece_));
    closeSeen_ = true;
  }

  void Arrive(int64_t event) {
    const int64_t arrival = (event + 1) * pace_;
    if (arrival > deadline_) throw Kind::Timeout;
    now_ = std::max(now_, arrival);
  }

  std::string_view bytes_;
  size_t piece_;
  int64_t pace_;
  bool silent_;
  size_t pos_ = 0;       // bytes taken
  size_t received_ = 0;  // bytes that arrived
  bool closeSeen_ = false;
  int64_t now_ = 0;
  int64_t deadline_ = 60000;
  size_t headRoom_ = kHeadCeiling;
  size_t bodyRoom_ = kBodyCeiling;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint8_t settings = data[0];
  const size_t piece = data[1] + 1u;
  const int64_t pace = kPaces[(settings >> 4) & 7];
  const bool silent = (settings & 8) != 0;
  const std::string_view server(reinterpret_cast<const char*>(data) + 2, size - 2);
  BytesPeer peer(server, piece, pace, silent);

  TIdHTTP http;
  http.SetIOHandler(&peer);
  http.HandleRedirects = (settings & 1) != 0;
  if ((settings & 2) != 0) http.ProtocolVersion = TIdHTTPProtocolVersion::pv1_0;
  if ((settings & 4) != 0) {
    http.HTTPOptions.insert(TIdHTTPOption::hoInProcessAuth);
    http.OnAuthorization = [](TIdHTTP&, TIdAuthentication& authentication, bool& handled) {
      authentication.Username = "kes";
      handled = true;
    };
  }

  // Twice: the second call meets whatever the first left on the connection.
  for (int call = 0; call < 2; ++call) {
    Outcome outcome{Kind::Body, ""};
    try {
      outcome.body = http.FetchText("http://fuzz.example/v");
    } catch (const EIdException& error) {
      outcome = OutcomeOf(error);
    } catch (const EConvertError&) {
      // A followed location whose port is no integer.
      Check((settings & 1) != 0);
      outcome.kind = Kind::Status;
    }
    Check(outcome.body.size() <= server.size());
    if (call == 0 && (settings & 7) == 0) {
      const Outcome expected = Reading(server, piece, pace, silent).Read();
      Check(outcome.kind == expected.kind && outcome.body == expected.body);
    }
  }
  // Each exchange connects at most twice (once more for a resent GET), and
  // the exchanges of a call are bounded by the redirects and, after each,
  // the challenges allowed.
  Check(peer.connects <= 2 * 2 * (http.RedirectMaximum + 1) * (http.AuthRetries + 1));
  http.SetIOHandler(nullptr);
  return 0;
}
