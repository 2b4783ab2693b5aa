// Micro benchmarks of the two body measures over every message of the generated log.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "micro_fixture.h"
#include "reader/input_reader.h"
#include "scan/body_measures.h"

namespace zepra::bench {
namespace {

// Walks the log as the scan does for a known poster's messages: from each header line the
// measure passes three line ends and measures the body; the header search goes on where the
// measure left the stream. Returns the number of messages measured.
template <typename Measure>
int64_t measure_every_message(input_reader& reader, const std::string& log, Measure measure) {
  open_log(reader, log);
  input_stream& in = reader.stream();
  int64_t messages = 0;
  while (reader.find_line_prefix(kHeaderText) == matched) {
    uint64_t header = in.tell();
    body_stop stop = measure(in);
    ++messages;
    if (stop != body_stop::end_line || in.tell() <= header) break;
  }
  return messages;
}

void report(benchmark::State& state, int64_t bytes, int64_t messages, uint64_t counted,
            const char* counted_name) {
  state.SetBytesProcessed(bytes);
  state.counters["messages"] =
      benchmark::Counter(static_cast<double>(messages), benchmark::Counter::kAvgIterations);
  state.counters[counted_name] = static_cast<double>(counted);
}

void BM_measure_bytes(benchmark::State& state) {
  const std::string& log = micro_log();
  auto store = micro_store(0, true);
  int64_t bytes = 0;
  int64_t messages = 0;
  for (auto _ : state) {
    store->totals.byte_count = store->posters[0].byte_count = 0;
    // prepared once per scan, as the scan does
    auto context = std::make_unique<body_measure_context>(*store, nullptr);
    input_reader reader;
    messages += measure_every_message(
        reader, log, [&](input_stream& in) { return measure_bytes(*store, in, 0, *context); });
    bytes += static_cast<int64_t>(std::min<uint64_t>(reader.stream().tell(), log.size()));
  }
  report(state, bytes, messages, store->totals.byte_count, "body_bytes");
}
BENCHMARK(BM_measure_bytes)->Unit(benchmark::kMillisecond);

// Argument: the number of youbun strings (16, or 256 with 240 that never occur).
void BM_measure_youbun(benchmark::State& state) {
  const std::string& log = micro_log();
  auto store = micro_store(static_cast<int>(state.range(0)));
  int64_t bytes = 0;
  int64_t messages = 0;
  for (auto _ : state) {
    store->totals.youbun_count = store->posters[0].youbun_count = 0;
    auto index = std::make_unique<youbun_index>(*store);  // built once per scan
    auto context = std::make_unique<body_measure_context>(*store, index.get());
    input_reader reader;
    messages += measure_every_message(
        reader, log, [&](input_stream& in) { return measure_youbun(*store, in, 0, *context); });
    bytes += static_cast<int64_t>(std::min<uint64_t>(reader.stream().tell(), log.size()));
  }
  report(state, bytes, messages, store->totals.youbun_count, "youbun");
}
BENCHMARK(BM_measure_youbun)->Arg(16)->Arg(256)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zepra::bench
