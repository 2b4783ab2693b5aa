// Swapping two poster records.
#include "ranking/exchange_posters.h"

#include <algorithm>
#include <utility>

namespace zepra {
namespace {

// Swaps two posters held as parallel tables, one slot number per poster. exchange_posters() visits
// each table in turn, and overloads of swap_slots() handle single values and fixed-width char
// rows.
template <typename T>
void swap_slots(T (&table)[kPosterSlots], int a, int b) {
  std::swap(table[a], table[b]);
}

template <size_t W>
void swap_slots(char (&table)[kPosterSlots][W], int a, int b) {
  std::swap_ranges(table[a], table[a] + W, table[b]);
}

}  // namespace

void exchange_posters(tally_store& store, int a, int b) {
  // Equal slots would give std::swap_ranges overlapping ranges, which it forbids.
  if (a == b) return;
  // A per-poster table left out here would keep its values in the old slot.
  swap_slots(store.id_numbers, a, b);
  swap_slots(store.handle_names, a, b);
  swap_slots(store.write_counts, a, b);
  swap_slots(store.response_counts, a, b);
  swap_slots(store.sum_counts, a, b);
  swap_slots(store.youbun_counts, a, b);
  swap_slots(store.byte_counts, a, b);
  swap_slots(store.sum_ranks, a, b);
  swap_slots(store.youbun_ranks, a, b);
  swap_slots(store.bytes_ranks, a, b);
  swap_slots(store.sum_marks, a, b);
  swap_slots(store.youbun_marks, a, b);
  swap_slots(store.bytes_marks, a, b);
}

}  // namespace zepra
