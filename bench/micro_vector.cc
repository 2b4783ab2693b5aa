// Micro benchmarks of the vector kernels, at every vector level this CPU runs, on a generated
// log of natural text: the CR LF bitmaps and search, the string filter's candidates, and a
// youbun-like walk over both bitmaps; beside them the scalar searches the body measures use
// now (find_line_end from every line start, youbun_index::walk line by line).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "log_generator.h"
#include "reader/line_end_search.h"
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

// From every line start to its CR LF, as the bytes measure goes through a body.
void BM_find_crlf_per_line(benchmark::State& state, vector_level level) {
  const unsigned char* p = log_bytes();
  size_t size = natural_log().size();
  uint64_t lines = 0;
  at_level(level, [&] {
    for (auto _ : state) {
      for (size_t at = 0; at < size;) {
        size_t n = std::min(kWindow, size - at);
        size_t cr = find_crlf(p + at, n);
        if (cr == kNoCrLf) cr = n;  // a line across the window's end: on from there
        at += cr + 2;
        ++lines;
      }
    }
  });
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
  state.counters["lines"] =
      benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kAvgIterations);
}

// The same with the search the body measures use now.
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

// The youbun walk on the bitmaps: at each candidate the first string in table order that
// occurs there counts and the walk goes on after it; else a CR LF there ends a line. Windows
// overlap by kOverlap bytes so that a string that begins in one is whole there.
uint64_t bitmap_walk(const string_filter& filter, const unsigned char* p, size_t size,
                     uint64_t& lines) {
  uint64_t found = 0;
  uint64_t line_bits[(kWindow + kOverlap) / 64 + 1];
  uint64_t candidate_bits[(kWindow + kOverlap) / 64 + 1];
  size_t pos = 0;  // the walk's position in the log
  for (size_t at = 0; at < size; at += kWindow) {
    size_t n = std::min(kWindow + kOverlap, size - at);
    size_t end = std::min(kWindow, n);  // positions walked in this window
    crlf_bits(p + at, n, line_bits);
    filter.candidates(p + at, n, candidate_bits);
    const unsigned char* w = p + at;
    size_t i = pos - at;
    while (i < end) {
      size_t k = i / 64;
      uint64_t m = (line_bits[k] | candidate_bits[k]) & (~uint64_t{0} << (i % 64));
      if (m == 0) {
        i = (k + 1) * 64;
        continue;
      }
      i = 64 * k + static_cast<size_t>(std::countr_zero(m));
      if (i >= end) break;
      bool candidate = (candidate_bits[k] >> (i % 64)) & 1;
      int s = candidate ? filter.first_match(w + i, n - i) : string_filter::kNone;
      if (s != string_filter::kNone) {
        ++found;
        i += filter.length(s);
      } else if ((line_bits[k] >> (i % 64)) & 1) {
        ++lines;
        i += 2;
      } else {
        ++i;
      }
    }
    // The walk may stop past the window's end: after a string or a CR LF that crosses it, or
    // at the next bit in the overlap, the bytes before which hold nothing.
    pos = at + std::max(i, end);
  }
  return found;
}

void BM_youbun_bitmap_walk(benchmark::State& state, vector_level level, youbun_table table,
                           int prefix) {
  const unsigned char* p = log_bytes();
  size_t size = natural_log().size();
  auto filter = filter_of(table, prefix);
  uint64_t found = 0;
  uint64_t lines = 0;
  at_level(level, [&] {
    for (auto _ : state) found += bitmap_walk(*filter, p, size, lines);
  });
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
  state.counters["found"] =
      benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}

// The same walk with the youbun index the youbun measure uses now, line by line.
void BM_youbun_index_walk(benchmark::State& state, youbun_table table) {
  const unsigned char* p = log_bytes();
  size_t size = natural_log().size();
  auto store = std::make_unique<tally_store>();
  std::vector<std::string> strings = table_strings(table);
  for (size_t k = 0; k < strings.size(); ++k) {
    std::memcpy(store->youbun_strings[k], strings[k].data(), strings[k].size());
    store->youbun_lengths[k] = static_cast<uint16_t>(strings[k].size());
  }
  store->youbun_string_count = static_cast<uint16_t>(strings.size());
  auto index = std::make_unique<youbun_index>(*store);
  const size_t limit = size - youbun_index::kReadLength;
  uint64_t found = 0;
  for (auto _ : state) {
    window_marks marks(p, size, index->filter());
    for (size_t at = 0; at < limit;) {
      youbun_index::walk_end end = index->walk(marks, p, at, limit, found);
      if (!end.line_ended) break;
      at = end.at + 2;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * size));
  state.counters["found"] =
      benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}

// One benchmark per level this CPU runs and table.
[[maybe_unused]] const bool registered = [] {
  for (const table_case& t : kTables) {
    benchmark::RegisterBenchmark((std::string("BM_youbun_index_walk/") + t.name).c_str(),
                                 BM_youbun_index_walk, t.table)
        ->Unit(benchmark::kMillisecond);
  }
  for (vector_level level : kAllVectorLevels) {
    if (!can_run(level)) continue;
    std::string l = vector_level_name(level);
    benchmark::RegisterBenchmark(("BM_crlf_bits/" + l).c_str(), BM_crlf_bits, level)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_find_crlf_per_line/" + l).c_str(), BM_find_crlf_per_line,
                                 level)
        ->Unit(benchmark::kMillisecond);
    for (const table_case& t : kTables) {
      for (int prefix : {2, 3, 4, 6, 8}) {
        benchmark::RegisterBenchmark(
            ("BM_candidates/" + l + "/" + t.name + "/prefix" + std::to_string(prefix)).c_str(),
            BM_candidates, level, t.table, prefix)
            ->Unit(benchmark::kMillisecond);
      }
      for (int prefix : {3, 4, 8}) {
        benchmark::RegisterBenchmark(
            ("BM_youbun_bitmap_walk/" + l + "/" + t.name + "/prefix" + std::to_string(prefix))
                .c_str(),
            BM_youbun_bitmap_walk, level, t.table, prefix)
            ->Unit(benchmark::kMillisecond);
      }
    }
  }
  return true;
}();

}  // namespace
}  // namespace zepra::bench
