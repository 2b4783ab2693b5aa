// The orderings by selection with whole-record exchanges, and the competition ranks.
#include "ranking/rank_posters.h"

#include "ranking/exchange_posters.h"

namespace zepra {
namespace {

using count_member = uint64_t post_counts::*;
using rank_member = uint16_t poster_record::*;

// The first of posters[from..n) holding the greatest key, where only a key strictly greater
// than the best so far (starting from zero) replaces it; `from` when every key is zero.
int first_greatest(const tally_store& store, count_member key, int from, int n) {
  int candidate = from;
  uint64_t best = 0;
  for (int j = from; j < n; ++j) {
    if (store.posters[j].*key > best) {
      best = store.posters[j].*key;
      candidate = j;
    }
  }
  return candidate;
}

// Competition ranks in record order: equal keys share a rank, the next differing key gets its
// place, counted from 1 (1, 2, 2, 4).
void assign_ranks(tally_store& store, count_member key, rank_member rank, int n) {
  for (int k = 0; k < n; ++k) {
    poster_record& p = store.posters[k];
    bool tie = k > 0 && p.*key == store.posters[k - 1].*key;
    p.*rank = tie ? store.posters[k - 1].*rank : static_cast<uint16_t>(k + 1);
  }
}

// Among posters[from..n) whose sum equals that of `candidate` (the first with the greatest
// sum), the first one holding the greatest second key.
int best_among_equal_sums(const tally_store& store, count_member key, int from, int n,
                          int candidate) {
  uint64_t top_sum = store.posters[candidate].sum_count;
  uint64_t best = store.posters[candidate].*key;
  for (int j = from; j < n; ++j) {
    const poster_record& p = store.posters[j];
    if (p.sum_count == top_sum && p.*key > best) {
      best = p.*key;
      candidate = j;
    }
  }
  return candidate;
}

}  // namespace

void rank_posters(tally_store& store) {
  const tally_measure* measure = tallied_mode(mode_of(store.command), store).measure;
  if (measure != nullptr) order_by_measure(store, *measure);
  order_by_sum(store);
}

// Selection with exchanges by the measure's counts, then its ranks.
void order_by_measure(tally_store& store, const tally_measure& measure) {
  int n = bounded_poster_count(store);
  for (int i = 0; i + 1 < n; ++i) {
    exchange_posters(store, i, first_greatest(store, measure.count, i, n));
  }
  assign_ranks(store, measure.count, measure.rank, n);
}

void order_by_sum(tally_store& store) {
  int n = bounded_poster_count(store);
  // The tallied mode's measure breaks ties among equal sums.
  const tally_measure* measure = tallied_mode(mode_of(store.command), store).measure;
  for (int i = 0; i + 1 < n; ++i) {
    int candidate = first_greatest(store, &post_counts::sum_count, i, n);
    if (measure != nullptr) {
      candidate = best_among_equal_sums(store, measure->count, i, n, candidate);
    }
    exchange_posters(store, i, candidate);
  }
  assign_ranks(store, &post_counts::sum_count, &poster_record::sum_rank, n);
}

}  // namespace zepra
