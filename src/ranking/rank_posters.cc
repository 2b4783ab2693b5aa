// The orderings by selection with whole-record exchanges, and the competition ranks.
#include "ranking/rank_posters.h"

#include "ranking/exchange_posters.h"

namespace zepra {
namespace {

// The posters in use; a count beyond the table is never trusted.
int poster_slots(const tally_store& store) { return poster_entries(store); }

// The first slot in from..n holding the greatest key, where only a key strictly greater than
// the best so far (starting from zero) replaces it; `from` when every key is zero.
int first_greatest(const uint64_t (&keys)[kPosterSlots], int from, int n) {
  int candidate = from;
  uint64_t best = 0;
  for (int j = from; j <= n; ++j) {
    if (keys[j] > best) {
      best = keys[j];
      candidate = j;
    }
  }
  return candidate;
}

// Competition ranks in slot order: equal keys share a rank, the next differing key gets its
// slot number (1, 2, 2, 4).
void assign_ranks(const uint64_t (&keys)[kPosterSlots], uint16_t (&ranks)[kPosterSlots], int n) {
  for (int k = 1; k <= n; ++k) {
    ranks[k] = (k > 1 && keys[k] == keys[k - 1]) ? ranks[k - 1] : static_cast<uint16_t>(k);
  }
}

// Among the slots from..n whose sum equals that of `candidate` (the first slot with the
// greatest sum), the first one holding the greatest second key.
int best_among_equal_sums(const tally_store& store, const uint64_t (&keys)[kPosterSlots], int from,
                          int n, int candidate) {
  uint64_t top_sum = store.sum_counts[candidate];
  uint64_t best = keys[candidate];
  for (int j = from; j <= n; ++j) {
    if (store.sum_counts[j] == top_sum && keys[j] > best) {
      best = keys[j];
      candidate = j;
    }
  }
  return candidate;
}

}  // namespace

void rank_posters(tally_store& store) {
  const tally_measure* measure = tallied_mode(store).measure;
  if (measure != nullptr) order_by_measure(store, *measure);
  order_by_sum(store);
}

// Selection with exchanges by the measure's counts, then its ranks.
void order_by_measure(tally_store& store, const tally_measure& measure) {
  int n = poster_slots(store);
  const auto& keys = store.*measure.counts;
  for (int i = 1; i < n; ++i) exchange_posters(store, i, first_greatest(keys, i, n));
  assign_ranks(keys, store.*measure.ranks, n);
}

void order_by_sum(tally_store& store) {
  int n = poster_slots(store);
  // The tallied mode's measure breaks ties among equal sums.
  const tally_measure* measure = tallied_mode(store).measure;
  for (int i = 1; i < n; ++i) {
    int candidate = first_greatest(store.sum_counts, i, n);
    if (measure != nullptr) {
      candidate = best_among_equal_sums(store, store.*measure->counts, i, n, candidate);
    }
    exchange_posters(store, i, candidate);
  }
  assign_ranks(store.sum_counts, store.sum_ranks, n);
}

}  // namespace zepra
