// The mark rule and the search of the previous ranking.
#include "history/change_mark.h"

#include <cstring>

namespace zepra {
namespace {

constexpr uint32_t kFarPlaces = 4;

// The first previous entry with the poster's ID, or nullptr when there is none.
const prev_entry* previous_entry(const run_tally& tally, const poster_record& poster) {
  int entries = bounded_prev_count(tally);
  for (int k = 0; k < entries; ++k) {
    const prev_entry& e = tally.prev_ranking[k];
    if (std::memcmp(e.id_number, poster.id_number, kIdLength) == 0) return &e;
  }
  return nullptr;
}

}  // namespace

change_mark mark_for_change(uint16_t prev, uint16_t cur) {
  if (prev < cur) return uint32_t{cur} - prev >= kFarPlaces ? kFellFar : kFell;
  if (prev > cur) return uint32_t{prev} - cur >= kFarPlaces ? kRoseFar : kRose;
  return kSame;
}

void set_change_marks(run_tally& tally) {
  int posters = bounded_poster_count(tally);
  for (int s = 0; s < posters; ++s) {
    poster_record& p = tally.posters[s];
    const prev_entry* e = previous_entry(tally, p);
    if (e == nullptr) {
      p.sum_mark = p.youbun_mark = p.bytes_mark = kNewEntry;
      continue;
    }
    p.sum_mark = mark_for_change(e->sum_rank, p.sum_rank);
    p.youbun_mark = mark_for_change(e->youbun_rank, p.youbun_rank);
    p.bytes_mark = mark_for_change(e->bytes_rank, p.bytes_rank);
  }
}

}  // namespace zepra
