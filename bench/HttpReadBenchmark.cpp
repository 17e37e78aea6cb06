// Reading over loopback from a peer that sends a whole response at once:
// as lines of 80 bytes, and as one stream until the peer closes. Run at two
// sizes ten times apart: the times should be about ten times apart too, as
// no buffer work may grow with the amount already read.
#include <benchmark/benchmark.h>

#include <string>

#include "ScriptedPeer.h"
#include "http/IdTCPClient.h"

namespace {

constexpr int64_t kMegabyte = 1000 * 1000;
constexpr size_t kLineLength = 80;  // 78 characters and CR LF

std::string Lines(int64_t bytes) {
  std::string line(kLineLength - 2, 'k');
  line += "\r\n";
  std::string all;
  all.reserve(static_cast<size_t>(bytes));
  while (all.size() + kLineLength <= static_cast<size_t>(bytes)) all += line;
  return all;
}

void ConnectTo(TIdTCPClient& client, const ScriptedPeer& peer) {
  client.SetHost("127.0.0.1");
  client.SetPort(peer.Port());
  client.Connect();
}

void ReadLines(benchmark::State& state) {
  const std::string response = Lines(state.range(0) * kMegabyte);
  const size_t lines = response.size() / kLineLength;
  for (auto _ : state) {
    ScriptedPeer peer([&](PeerConnection& connection) { connection.Send(response); });
    TIdTCPClient client;
    ConnectTo(client, peer);
    for (size_t i = 0; i < lines; ++i) benchmark::DoNotOptimize(client.ReadLine());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(response.size()));
}

void ReadUntilClose(benchmark::State& state) {
  const std::string response = Lines(state.range(0) * kMegabyte);
  for (auto _ : state) {
    ScriptedPeer peer([&](PeerConnection& connection) { connection.Send(response); });
    TIdTCPClient client;
    ConnectTo(client, peer);
    TMemoryStream body;
    client.ReadIntoStream(body, -1, true);
    if (body.Size() != static_cast<int32_t>(response.size())) state.SkipWithError("short read");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(response.size()));
}

BENCHMARK(ReadLines)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ReadUntilClose)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
