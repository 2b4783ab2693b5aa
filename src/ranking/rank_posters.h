// rank_posters: puts the poster slots into ranking order and fills the rank numbers.
//
// Orders slots 1..poster_count in place by selection with exchanges of whole records (slot 0,
// the totals row, never moves): youbun tally: order_by_youbun then order_by_sum; bytes tally:
// order_by_bytes then order_by_sum; otherwise order_by_sum alone. At each position a tie goes to
// the first slot in the current order. Ranks are competition ranks (1, 2, 2, 4).
#ifndef ZEPRA_RANKING_RANK_POSTERS_H_
#define ZEPRA_RANKING_RANK_POSTERS_H_

#include "store/tally_store.h"

namespace zepra {

void rank_posters(tally_store& store);
// By youbun count; fills youbun_ranks.
void order_by_youbun(tally_store& store);
// By byte count; fills bytes_ranks.
void order_by_bytes(tally_store& store);
// By sum, then the tally's measure among equal sums; fills sum_ranks by the sum alone.
void order_by_sum(tally_store& store);

}  // namespace zepra

#endif  // ZEPRA_RANKING_RANK_POSTERS_H_
