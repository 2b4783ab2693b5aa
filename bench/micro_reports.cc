// Micro benchmarks of the formatter where the tool uses it most: the ranking table.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "report/print_ranking.h"
#include "store/tally_store.h"

namespace zepra::bench {
namespace {

// A full table of kMaxPosters posters, all listed, in the layout of `tally`.
std::unique_ptr<tally_store> full_table(tally_kind tally) {
  auto store = std::make_unique<tally_store>();
  if (tally == tally_kind::youbun) store->youbun_string_count = 1;
  if (tally == tally_kind::bytes) store->command = run_command::bytes;
  store->rank_limit = -1;
  store->poster_count = kMaxPosters;
  for (int i = 1; i <= kMaxPosters; ++i) {
    std::snprintf(store->id_numbers[i], sizeof store->id_numbers[i], "PZA%05d", i);
    std::snprintf(store->handle_names[i], sizeof store->handle_names[i], "Handle %-7d", i);
    uint32_t k = static_cast<uint32_t>(i);
    store->write_counts[i] = 300 - k;
    store->response_counts[i] = 2 * k;
    store->sum_counts[i] = 300 + k;
    store->youbun_counts[i] = k % 17;
    store->byte_counts[i] = 1000 * k;
    store->sum_ranks[i] = store->youbun_ranks[i] = store->bytes_ranks[i] = static_cast<uint16_t>(i);
    store->sum_marks[i] = static_cast<uint8_t>(i % 6);
    store->youbun_marks[i] = store->bytes_marks[i] = static_cast<uint8_t>((i + 3) % 6);
  }
  return store;
}

// The console table of a full store; range 0, 1, 2: the plain, youbun and bytes layouts.
void BM_print_ranking(benchmark::State& state) {
  auto store = full_table(static_cast<tally_kind>(state.range(0)));
  std::string out;
  for (auto _ : state) {
    out.clear();
    print_ranking(*store, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kMaxPosters);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * out.size()));
}
BENCHMARK(BM_print_ranking)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zepra::bench
