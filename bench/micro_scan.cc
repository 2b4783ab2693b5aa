// Micro benchmark of the whole message scan over the generated in-memory log, in each tally.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "micro_fixture.h"

namespace zepra::bench {
namespace {

// `tally`: 'n' posts only, 'b' body bytes, 'y' the 16 youbun strings.
void BM_scan_messages(benchmark::State& state, char tally) {
  const std::string& log = micro_log();
  int64_t bytes = 0;
  uint64_t counted = 0;
  for (auto _ : state) {
    scan_figures figures = scan_once(tally, std::make_unique<view_source>(log));
    bytes += static_cast<int64_t>(std::min<uint64_t>(figures.passed, log.size()));
    counted = figures.counted;
  }
  state.SetBytesProcessed(bytes);
  state.counters["messages"] = static_cast<double>(counted);
}
BENCHMARK_CAPTURE(BM_scan_messages, n, 'n')->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_scan_messages, b, 'b')->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_scan_messages, y, 'y')->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zepra::bench
