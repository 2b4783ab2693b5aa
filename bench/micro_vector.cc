// Micro benchmarks of the vector kernels, at every vector level this CPU runs, on a generated
// log of natural text: the CR LF bitmaps, the window bitmaps of the body frame, the string
// filter's candidates; beside them the scalar line-end search from every line start
// (find_line_end) and the youbun walk of youbun_index over a whole log, per table.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "log_generator.h"
#include "reader/line_end_search.h"
#include "scan/body_line_rules.h"
#include "scan/youbun_index.h"
#include "vector/line_ends.h"
#include "vector/string_filter.h"
#include "vector/vector_level.h"

namespace zepra::bench {
namespace {

constexpr size_t kWindow = 4096;  // as the body measures fill the stream's window
constexpr size_t kOverlap = 32;   // bytes past a window that a string starting in it may need

const std::string& natural_log() {
  static const std::string log = [] {
    log_options options;
    options.size = 16 << 20;
    options.seed = 1;
    options.text = text_style::natural;
    return generate_log(options);
  }();
  return log;
}

const unsigned char* log_bytes() {
  return reinterpret_cast<const unsigned char*>(natural_log().data());
}

struct table_case {
  const char* name;
  youbun_table table;
};
constexpr table_case kTables[] = {{"classic", youbun_table::classic},
                                  {"natural", youbun_table::natural},
                                  {"classic256", youbun_table::classic256},
                                  {"natural256", youbun_table::natural256},
                                  {"short256", youbun_table::short256}};

std::unique_ptr<string_filter> filter_of(youbun_table table, int prefix) {
  static std::vector<std::string> strings;
  strings = table_strings(table);
  std::vector<std::string_view> views(strings.begin(), strings.end());
  return std::make_unique<string_filter>(views, prefix);
}

// Runs `body` with the kernels of `level`, restoring the best level after.
template <typename Body>
void at_level(vector_level level, Body body) {
  force_vector_level(level);
  body();
  force_vector_level(best_vector_level());
}

void BM_crlf_bits(benchmark::State& state, vector_level level) {
  const unsigned char* p = log_bytes();
  size_t size = natural_log().size();
  uint64_t bits[kWindow / 64];
  uint64_t pairs = 0;
  at_level(level, [&] {
    for (auto _ : state) {
      for (size_t at = 0; at < size; at += kWindow) {
        crlf_bits(p + at, std::min(kWindow, size - at), bits);
        for (uint64_t w : bits) pairs += static_cast<uint64_t>(std::popcount(w));
      }
    }
  });
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
  state.counters["pairs"] =
      benchmark::Counter(static_cast<double>(pairs), benchmark::Counter::kAvgIterations);
}

// From every line start to its CR LF with the scalar search.
void BM_find_line_end_per_line(benchmark::State& state) {
  const unsigned char* p = log_bytes();
  size_t size = natural_log().size();
  uint64_t lines = 0;
  for (auto _ : state) {
    for (size_t at = 0; at < size;) {
      size_t n = std::min(kWindow, size - at);
      size_t cr = find_line_end(p + at, 0, n);
      if (cr == kNoLineEnd) cr = n;
      at += cr + 2;
      ++lines;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
  state.counters["lines"] =
      benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_find_line_end_per_line)->Unit(benchmark::kMillisecond);

void BM_candidates(benchmark::State& state, vector_level level, youbun_table table, int prefix) {
  const unsigned char* p = log_bytes();
  size_t size = natural_log().size();
  auto filter = filter_of(table, prefix);
  uint64_t bits[kWindow / 64];
  uint64_t candidates = 0;
  at_level(level, [&] {
    for (auto _ : state) {
      for (size_t at = 0; at < size; at += kWindow) {
        filter->candidates(p + at, std::min(kWindow, size - at), bits);
        for (uint64_t w : bits) candidates += static_cast<uint64_t>(std::popcount(w));
      }
    }
  });
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
  state.counters["candidates/KiB"] = static_cast<double>(candidates) /
                                     static_cast<double>(state.iterations()) /
                                     (static_cast<double>(size) / 1024);
}

// The window bitmaps of the whole log with the body frame's rules (inyou ">" and "＞"): line ends
// and frame ends, chunk by chunk, at the level given.
void BM_window_bitmaps(benchmark::State& state, vector_level level) {
  const unsigned char* p = log_bytes();
  size_t size = natural_log().size();
  auto settings = std::make_unique<tally_settings>();
  settings->inyou_count = 2;
  std::memcpy(settings->inyou_prefixes[0], ">", 1);
  settings->inyou_lengths[0] = 1;
  std::memcpy(settings->inyou_prefixes[1], "\x81\x84", 2);
  settings->inyou_lengths[1] = 2;
  auto rules = std::make_unique<body_line_rules>(*settings);
  uint64_t frame_ends = 0;
  at_level(level, [&] {
    for (auto _ : state) {
      window_bitmaps bitmaps(nullptr, *rules);
      bitmaps.attach(0, p, size);
      for (size_t w = 0; 64 * w < size; ++w) {
        frame_ends += static_cast<uint64_t>(std::popcount(bitmaps.bits_word(w).frame_ends));
      }
    }
  });
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
  state.counters["frame_ends"] =
      benchmark::Counter(static_cast<double>(frame_ends), benchmark::Counter::kAvgIterations);
}

// The youbun walk of youbun_index over the whole log, line end by line end, at the level given.
void BM_youbun_index_walk(benchmark::State& state, vector_level level, youbun_table table) {
  const unsigned char* p = log_bytes();
  size_t size = natural_log().size();
  auto settings = std::make_unique<tally_settings>();
  std::vector<std::string> strings = table_strings(table);
  for (size_t k = 0; k < strings.size(); ++k) {
    std::memcpy(settings->youbun_strings[k], strings[k].data(), strings[k].size());
    settings->youbun_lengths[k] = static_cast<uint16_t>(strings[k].size());
  }
  settings->youbun_string_count = static_cast<uint16_t>(strings.size());
  settings->inyou_count = 1;  // an empty quotation prefix: every line end is a frame end
  settings->inyou_lengths[0] = 0;
  auto rules = std::make_unique<body_line_rules>(*settings);
  const size_t limit = size - youbun_index::kReadLength;
  uint64_t found = 0;
  at_level(level, [&] {
    auto index = std::make_unique<youbun_index>(*settings);
    for (auto _ : state) {
      window_bitmaps bitmaps(index->filter(), *rules);
      bitmaps.attach(0, p, size);
      for (size_t at = 0; at < limit;) {
        youbun_index::walk_end end = index->walk(bitmaps, at, limit, found);
        if (!end.line_ended) break;
        at = end.at + 2;
      }
    }
  });
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
  state.counters["found"] =
      benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}

// One benchmark per level this CPU runs and table.
[[maybe_unused]] const bool registered = [] {
  for (vector_level level : kAllVectorLevels) {
    if (!can_run(level)) continue;
    std::string l = vector_level_name(level);
    benchmark::RegisterBenchmark(("BM_crlf_bits/" + l).c_str(), BM_crlf_bits, level)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_window_bitmaps/" + l).c_str(), BM_window_bitmaps, level)
        ->Unit(benchmark::kMillisecond);
    for (const table_case& t : kTables) {
      for (int prefix : {2, 3, 4, 6, 8}) {
        benchmark::RegisterBenchmark(
            ("BM_candidates/" + l + "/" + t.name + "/prefix" + std::to_string(prefix)).c_str(),
            BM_candidates, level, t.table, prefix)
            ->Unit(benchmark::kMillisecond);
      }
      benchmark::RegisterBenchmark(("BM_candidates/" + l + "/" + t.name + "/chosen").c_str(),
                                   BM_candidates, level, t.table, string_filter::kChosenPrefix)
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark(("BM_youbun_index_walk/" + l + "/" + t.name).c_str(),
                                   BM_youbun_index_walk, level, t.table)
          ->Unit(benchmark::kMillisecond);
    }
  }
  return true;
}();

}  // namespace
}  // namespace zepra::bench
