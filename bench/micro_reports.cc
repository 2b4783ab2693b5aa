// Micro benchmarks of the formatter where the tool uses it most: the ranking table.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "report/print_ranking.h"
#include "support/test_store.h"
#include "support/store_builder.h"

namespace zepra::bench {
namespace {

// A full table of kMaxPosters posters, all listed, in the layout of `command`'s tally.
std::unique_ptr<testing::test_store> full_table(run_command command) {
  auto store = testing::new_store();
  testing::tally_as(*store, command);
  store->rank_limit = -1;
  for (int i = 1; i <= kMaxPosters; ++i) {
    char id[kIdLength + 1];
    char handle[kHandleLength + 1];
    std::snprintf(id, sizeof id, "PZA%05d", i);
    std::snprintf(handle, sizeof handle, "Handle %-7d", i);
    uint32_t k = static_cast<uint32_t>(i);
    auto rank = static_cast<uint16_t>(i);
    testing::add_poster(*store, {.id = id,
                                 .handle = handle,
                                 .writes = 300 - k,
                                 .responses = 2 * k,
                                 .sum_rank = rank,
                                 .sum_mark = static_cast<uint8_t>(i % 6),
                                 .youbun = k % 17,
                                 .youbun_rank = rank,
                                 .youbun_mark = static_cast<uint8_t>((i + 3) % 6),
                                 .bytes = 1000 * k,
                                 .bytes_rank = rank,
                                 .bytes_mark = static_cast<uint8_t>((i + 3) % 6)});
  }
  return store;
}

// The console table of a full store; range 0, 1, 2: the plain, youbun and bytes layouts (the
// order of run_command).
void BM_print_ranking(benchmark::State& state) {
  auto store = full_table(static_cast<run_command>(state.range(0)));
  std::string out;
  for (auto _ : state) {
    out.clear();
    print_ranking(*store, tallied(*store), *store, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kMaxPosters);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * out.size()));
}
BENCHMARK(BM_print_ranking)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zepra::bench
