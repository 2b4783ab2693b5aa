// run_tally: what the stages of a run produce: the poster records, the totals, the ranks, the
// previous ranking and the marks.
//
// Every table has a fixed size; nothing grows during a run. scan_messages and the body measures
// fill the poster records and the totals, rank_posters reorders the records and fills the
// ranks, update_rank_history the previous ranking and the marks; the reports only read. A
// value-initialized tally (`run_tally tally;`) is the initial state: everything zero.
//
// Posters: everything the run keeps of one poster is one poster_record, in posters[0] to
// posters[poster_count - 1] (at most 255), in the order the posters first appear until the
// ranking orders them; the ranking moves whole records. The totals of all counted messages
// are a post_counts of their own, which never moves.
#ifndef ZEPRA_STORE_RUN_TALLY_H_
#define ZEPRA_STORE_RUN_TALLY_H_

#include <cstdint>

#include "store/poster_record.h"

namespace zepra {

inline constexpr int kMaxPosters = 255;
inline constexpr int kMaxPrevEntries = 255;

struct run_tally {
  // Posters.
  uint16_t poster_count = 0;
  poster_record posters[kMaxPosters] = {};
  post_counts totals;
  // Counted messages whose poster found no free record (more than 255 posters); not counted.
  uint64_t overflow_messages = 0;

  // Previous ranking, entries in prev_ranking[0..prev_count).
  uint16_t prev_count = 0;
  prev_entry prev_ranking[kMaxPrevEntries] = {};
};

inline int bounded_poster_count(const run_tally& t) {
  return bounded_count(t.poster_count, kMaxPosters);
}
inline int bounded_prev_count(const run_tally& t) {
  return bounded_count(t.prev_count, kMaxPrevEntries);
}

}  // namespace zepra

#endif  // ZEPRA_STORE_RUN_TALLY_H_
