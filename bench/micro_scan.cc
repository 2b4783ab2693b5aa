// Micro benchmark of the whole message scan over the generated in-memory log, in each tally.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "micro_fixture.h"
#include "platform/output_sink.h"
#include "scan/scan_messages.h"

namespace zepra::bench {
namespace {

class discard_sink final : public output_sink {
 public:
  void write(std::string_view bytes) override { written += bytes.size(); }
  uint64_t written = 0;
};

// `tally`: 'n' posts only, 'b' body bytes, 'y' the 16 youbun strings.
void BM_scan_messages(benchmark::State& state, char tally) {
  const std::string& log = micro_log();
  int64_t bytes = 0;
  uint64_t counted = 0;
  for (auto _ : state) {
    auto store = micro_store(tally == 'y' ? 16 : 0, tally == 'b');
    store->poster_count = 0;
    discard_sink console;
    discard_sink err;
    input_reader reader;
    open_log(reader, log);
    scan_messages(*store, reader, console, err);
    bytes += static_cast<int64_t>(std::min<uint64_t>(reader.stream().tell(), log.size()));
    counted = store->totals.sum_count;
    benchmark::DoNotOptimize(console.written);
  }
  state.SetBytesProcessed(bytes);
  state.counters["messages"] = static_cast<double>(counted);
}
BENCHMARK_CAPTURE(BM_scan_messages, n, 'n')->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_scan_messages, b, 'b')->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_scan_messages, y, 'y')->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zepra::bench
