// Micro benchmarks of the log reading primitives and the line-start tests on the generated
// in-memory log.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "micro_fixture.h"
#include "reader/input_reader.h"
#include "reader/line_read.h"
#include "scan/body_end.h"
#include "scan/inyou_rule.h"

namespace zepra::bench {
namespace {

int64_t reached(const input_reader& reader, const std::string& log) {
  return static_cast<int64_t>(std::min<uint64_t>(reader.stream().tell(), log.size()));
}

// The header search over the whole log, going on one byte after each header found.
void BM_find_line_prefix(benchmark::State& state) {
  const std::string& log = micro_log();
  input_reader reader;
  int64_t bytes = 0;
  int64_t headers = 0;
  for (auto _ : state) {
    open_log(reader, log);
    while (reader.find_line_prefix(kHeaderText) == matched) {
      ++headers;
      reader.stream().skip(1);
    }
    bytes += reached(reader, log);
  }
  state.SetBytesProcessed(bytes);
  state.counters["headers"] =
      benchmark::Counter(static_cast<double>(headers), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_find_line_prefix)->Unit(benchmark::kMillisecond);

// Line by line through the whole log.
void BM_skip_to_line_end(benchmark::State& state) {
  const std::string& log = micro_log();
  input_reader reader;
  int64_t bytes = 0;
  for (auto _ : state) {
    open_log(reader, log);
    input_stream& in = reader.stream();
    uint64_t before = 0;
    do {
      before = in.tell();
      reader.skip_to_line_end();
    } while (in.tell() > before);
    bytes += reached(reader, log);
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_skip_to_line_end)->Unit(benchmark::kMillisecond);

// The end-of-body test at every line start that has its 8 bytes in the log. Bytes are those of
// the log whose lines were tested.
void BM_body_end_line_starts(benchmark::State& state) {
  const std::string& log = micro_log();
  const std::vector<uint64_t>& starts = micro_line_starts();
  auto bytes = reinterpret_cast<const unsigned char*>(log.data());
  int64_t ends = 0;
  for (auto _ : state) {
    for (uint64_t start : starts) {
      if (start + kBodyEndReach <= log.size()) ends += ends_body(bytes + start);
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * log.size()));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * starts.size()));
  state.counters["body_ends"] =
      benchmark::Counter(static_cast<double>(ends), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_body_end_line_starts)->Unit(benchmark::kMillisecond);

// The quotation test (inyou prefixes ">" and "＞") at every line start with a piece's bytes
// after it.
void BM_inyou_line_starts(benchmark::State& state) {
  const std::string& log = micro_log();
  const std::vector<uint64_t>& starts = micro_line_starts();
  auto store = micro_store(0);
  const inyou_rule inyou(*store);
  auto bytes = reinterpret_cast<const unsigned char*>(log.data());
  int64_t quoted = 0;
  for (auto _ : state) {
    for (uint64_t start : starts) {
      if (log.size() - start < kPieceLength) continue;
      quoted += inyou.begins(bytes + start);
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * log.size()));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * starts.size()));
  state.counters["quote_starts"] =
      benchmark::Counter(static_cast<double>(quoted), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_inyou_line_starts)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zepra::bench
