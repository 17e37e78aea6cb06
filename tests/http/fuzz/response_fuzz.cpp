// Feeds any bytes to the HTTP client as a server's answers to FetchText,
// through the real connection and response reading, over an in-memory
// socket layer. The first byte picks settings (bit 0: follow redirects,
// bit 1: HTTP/1.0, bit 2: answer challenges in the call, bit 3: the server
// falls silent instead of closing), the second the size of each receive (1
// to 256 bytes, so lines and chunks break at every place); the rest is what
// the server sends, then it closes or falls silent. A call may fail with any
// of the client's exceptions; anything else is a fault, and so is a wait
// without a time limit on a silent server, which would never end.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "base/Exception.h"
#include "http/IdException.h"
#include "http/IdHTTP.h"
#include "tests/http/fuzz/FuzzCheck.h"

namespace {

// A socket layer whose peer sends `bytes` in pieces of `piece` and then
// closes, or with `silent` sends nothing more: every wait then times out at
// once. What the client sends is counted and dropped. Reconnecting opens it
// again on the bytes that are left.
class BytesPeer : public TIdIOHandler {
 public:
  BytesPeer(std::string_view bytes, int32_t piece, bool silent) : bytes_(bytes), piece_(piece), silent_(silent) {}

  void Close() override { open_ = false; }
  void ConnectClient(const std::string&, int32_t, const std::string&, int32_t, int32_t, int32_t, int32_t) override {
    ++connects;
  }
  bool Connected() override { return open_; }
  void Open() override { open_ = true; }
  bool WaitReadable(int32_t milliseconds) override {
    if (!open_) throw EIdConnClosedGracefully();
    if (!silent_ || !bytes_.empty()) return true;
    Check(milliseconds != -2);
    return false;
  }
  int32_t Receive(void* buffer, int32_t length) override {
    if (!open_) throw EIdClosedSocket();
    const size_t n = std::min({bytes_.size(), static_cast<size_t>(length), static_cast<size_t>(piece_)});
    std::memcpy(buffer, bytes_.data(), n);
    bytes_.remove_prefix(n);
    return static_cast<int32_t>(n);
  }
  int32_t Send(const void*, int32_t length) override {
    if (!open_) throw EIdClosedSocket();
    return length;
  }

  int connects = 0;

 private:
  std::string_view bytes_;
  int32_t piece_;
  bool silent_;
  bool open_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint8_t settings = data[0];
  const std::string_view server(reinterpret_cast<const char*>(data) + 2, size - 2);
  BytesPeer peer(server, data[1] + 1, (settings & 8) != 0);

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
    try {
      const std::string body = http.FetchText("http://fuzz.example/v");
      Check(body.size() <= server.size());
    } catch (const EIdException&) {
    } catch (const EConvertError&) {
      // A "Content-Range" or "Set-cookie2" port number beyond 32 bits.
    }
  }
  // Each exchange connects at most once, and the exchanges of a call are
  // bounded by the redirects and, after each, the challenges allowed.
  Check(peer.connects <= 2 * (http.RedirectMaximum + 1) * (http.AuthRetries + 1));
  http.SetIOHandler(nullptr);
  return 0;
}
