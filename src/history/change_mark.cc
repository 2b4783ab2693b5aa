// The mark rule and the search of the previous ranking.
#include "history/change_mark.h"

#include <cstring>

namespace zepra {
namespace {

constexpr uint32_t kFarPlaces = 4;

// The first previous entry with the slot's ID, or 0 when there is none.
int previous_entry(const tally_store& store, int slot) {
  int entries = prev_entries(store);
  for (int k = 1; k <= entries; ++k) {
    if (std::memcmp(store.prev_ids[k], store.id_numbers[slot], kIdLength) == 0) return k;
  }
  return 0;
}

}  // namespace

change_mark mark_for_change(uint16_t prev, uint16_t cur) {
  if (prev < cur) return uint32_t{cur} - prev >= kFarPlaces ? kFellFar : kFell;
  if (prev > cur) return uint32_t{prev} - cur >= kFarPlaces ? kRoseFar : kRose;
  return kSame;
}

void set_change_marks(tally_store& store) {
  int posters = poster_entries(store);
  for (int s = 1; s <= posters; ++s) {
    int k = previous_entry(store, s);
    if (k == 0) {
      store.sum_marks[s] = store.youbun_marks[s] = store.bytes_marks[s] = kNewEntry;
      continue;
    }
    store.sum_marks[s] = mark_for_change(store.prev_sum_ranks[k], store.sum_ranks[s]);
    store.youbun_marks[s] = mark_for_change(store.prev_youbun_ranks[k], store.youbun_ranks[s]);
    store.bytes_marks[s] = mark_for_change(store.prev_bytes_ranks[k], store.bytes_ranks[s]);
  }
}

}  // namespace zepra
