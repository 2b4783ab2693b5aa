// Micro benchmarks of the log reading primitives on the generated in-memory log.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "micro_fixture.h"
#include "reader/log_reader.h"

namespace zepra::bench {
namespace {

constexpr std::string_view kEndOfBodyPatterns[] = {"Messag", "????: ", "*CH??*"};

int64_t reached(const tally_store& store, const std::string& log) {
  return static_cast<int64_t>(std::min<uint64_t>(store.current_stream.tell(), log.size()));
}

// The header search over the whole log, going on one byte after each header found.
void BM_find_line_prefix(benchmark::State& state) {
  const std::string& log = micro_log();
  auto store = micro_store(0);
  int64_t bytes = 0;
  int64_t headers = 0;
  for (auto _ : state) {
    open_log(*store, log);
    while (find_line_prefix(*store, kHeaderText) == matched) {
      ++headers;
      store->current_stream.move(1);
    }
    bytes += reached(*store, log);
  }
  state.SetBytesProcessed(bytes);
  state.counters["headers"] =
      benchmark::Counter(static_cast<double>(headers), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_find_line_prefix)->Unit(benchmark::kMillisecond);

// Line by line through the whole log.
void BM_skip_to_line_end(benchmark::State& state) {
  const std::string& log = micro_log();
  auto store = micro_store(0);
  int64_t bytes = 0;
  for (auto _ : state) {
    open_log(*store, log);
    input_stream& in = store->current_stream;
    uint64_t before = 0;
    do {
      before = in.tell();
      skip_to_line_end(*store);
    } while (in.tell() > before);
    bytes += reached(*store, log);
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_skip_to_line_end)->Unit(benchmark::kMillisecond);

// The end-of-body test at every line start: the three patterns in turn, as a body measure
// makes it. Bytes are those of the log whose lines were tested.
void BM_match_pattern_line_starts(benchmark::State& state) {
  const std::string& log = micro_log();
  const std::vector<uint64_t>& starts = micro_line_starts();
  auto store = micro_store(0);
  open_log(*store, log);
  input_stream& in = store->current_stream;
  int64_t ends = 0;
  for (auto _ : state) {
    for (uint64_t start : starts) {
      in.seek(start);
      for (std::string_view pattern : kEndOfBodyPatterns) {
        scan_result r = match_pattern(*store, pattern);
        if (r != no_match) {
          ends += r == matched;
          break;
        }
        in.move(-1);
      }
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * log.size()));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * starts.size()));
  state.counters["body_ends"] =
      benchmark::Counter(static_cast<double>(ends), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_match_pattern_line_starts)->Unit(benchmark::kMillisecond);

// The quotation test (inyou prefixes ">" and "＞") at every line start.
void BM_skip_quote_lines(benchmark::State& state) {
  const std::string& log = micro_log();
  const std::vector<uint64_t>& starts = micro_line_starts();
  auto store = micro_store(0);
  open_log(*store, log);
  input_stream& in = store->current_stream;
  int64_t passed = 0;
  for (auto _ : state) {
    for (uint64_t start : starts) {
      in.seek(start);
      skip_quote_lines(*store);
      passed += in.tell() != start;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * log.size()));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * starts.size()));
  state.counters["quote_starts"] =
      benchmark::Counter(static_cast<double>(passed), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_skip_quote_lines)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zepra::bench
