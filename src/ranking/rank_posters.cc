// The orderings by selection with whole-record exchanges, and the competition ranks.
#include "ranking/rank_posters.h"

#include "ranking/exchange_posters.h"

namespace zepra {
namespace {

using count_member = uint64_t post_counts::*;
using rank_member = uint16_t poster_record::*;

// The first of posters[from..n) holding the greatest key, where only a key strictly greater
// than the best so far (starting from zero) replaces it; `from` when every key is zero.
int first_greatest(const run_tally& tally, count_member key, int from, int n) {
  int candidate = from;
  uint64_t best = 0;
  for (int j = from; j < n; ++j) {
    if (tally.posters[j].*key > best) {
      best = tally.posters[j].*key;
      candidate = j;
    }
  }
  return candidate;
}

// Competition ranks in record order: equal keys share a rank, the next differing key gets its
// place, counted from 1 (1, 2, 2, 4).
void assign_ranks(run_tally& tally, count_member key, rank_member rank, int n) {
  for (int k = 0; k < n; ++k) {
    poster_record& p = tally.posters[k];
    bool tie = k > 0 && p.*key == tally.posters[k - 1].*key;
    p.*rank = tie ? tally.posters[k - 1].*rank : static_cast<uint16_t>(k + 1);
  }
}

// Among posters[from..n) whose sum equals that of `candidate` (the first with the greatest
// sum), the first one holding the greatest second key.
int best_among_equal_sums(const run_tally& tally, count_member key, int from, int n,
                          int candidate) {
  uint64_t top_sum = tally.posters[candidate].sum_count;
  uint64_t best = tally.posters[candidate].*key;
  for (int j = from; j < n; ++j) {
    const poster_record& p = tally.posters[j];
    if (p.sum_count == top_sum && p.*key > best) {
      best = p.*key;
      candidate = j;
    }
  }
  return candidate;
}

}  // namespace

void rank_posters(run_tally& tally, const tally_mode& tallied) {
  const tally_measure* measure = tallied.measure;
  if (measure != nullptr) order_by_measure(tally, *measure);
  order_by_sum(tally, measure);
}

// Selection with exchanges by the measure's counts, then its ranks.
void order_by_measure(run_tally& tally, const tally_measure& measure) {
  int n = bounded_poster_count(tally);
  for (int i = 0; i + 1 < n; ++i) {
    exchange_posters(tally, i, first_greatest(tally, measure.count, i, n));
  }
  assign_ranks(tally, measure.count, measure.rank, n);
}

void order_by_sum(run_tally& tally, const tally_measure* tie_break) {
  int n = bounded_poster_count(tally);
  for (int i = 0; i + 1 < n; ++i) {
    int candidate = first_greatest(tally, &post_counts::sum_count, i, n);
    if (tie_break != nullptr) {
      candidate = best_among_equal_sums(tally, tie_break->count, i, n, candidate);
    }
    exchange_posters(tally, i, candidate);
  }
  assign_ranks(tally, &post_counts::sum_count, &poster_record::sum_rank, n);
}

}  // namespace zepra
