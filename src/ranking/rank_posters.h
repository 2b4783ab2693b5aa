// rank_posters: puts the poster records into ranking order and fills the rank numbers.
//
// Orders posters[0..poster_count) in place by selection with exchanges of whole records (the
// totals never move): when the tallied mode has a measure (tally_mode.h), first by that
// measure, filling its ranks, then by sum with the measure breaking ties among equal sums;
// without one by sum alone. At each position a tie goes to the first record in the current
// order. Ranks are competition ranks (1, 2, 2, 4).
#ifndef ZEPRA_RANKING_RANK_POSTERS_H_
#define ZEPRA_RANKING_RANK_POSTERS_H_

#include "store/tally_mode.h"
#include "store/tally_store.h"

namespace zepra {

void rank_posters(tally_store& store);
// By the measure's counts; fills the measure's ranks.
void order_by_measure(tally_store& store, const tally_measure& measure);
// By sum, then the tallied mode's measure among equal sums; fills sum_ranks by the sum alone.
void order_by_sum(tally_store& store);

}  // namespace zepra

#endif  // ZEPRA_RANKING_RANK_POSTERS_H_
