// rank_posters: puts the poster records into ranking order and fills the rank numbers.
//
// Orders posters[0..poster_count) in place by selection with exchanges of whole records (the
// totals never move): when the tallied row has a measure (tally_mode.h), first by that
// measure, filling its ranks, then by sum with the measure breaking ties among equal sums;
// without one by sum alone. At each position a tie goes to the first record in the current
// order. Ranks are competition ranks (1, 2, 2, 4).
#ifndef ZEPRA_RANKING_RANK_POSTERS_H_
#define ZEPRA_RANKING_RANK_POSTERS_H_

#include "store/run_tally.h"
#include "store/tally_mode.h"

namespace zepra {

// `tallied` is the row the run tallies.
void rank_posters(run_tally& tally, const tally_mode& tallied);
// By the measure's counts; fills the measure's ranks.
void order_by_measure(run_tally& tally, const tally_measure& measure);
// By sum, then `tie_break` (when there is one) among equal sums; fills sum_ranks by the sum
// alone.
void order_by_sum(run_tally& tally, const tally_measure* tie_break);

}  // namespace zepra

#endif  // ZEPRA_RANKING_RANK_POSTERS_H_
