// exchange_posters: swaps the whole records of two poster slots.
//
// Every per-poster table moves: ID, handle, the five counts, the three ranks and the three
// marks, so everything assigned to a poster travels with it. The previous-ranking tables are
// not per-poster and never move; the orderings never name slot 0, the totals row.
#ifndef ZEPRA_RANKING_EXCHANGE_POSTERS_H_
#define ZEPRA_RANKING_EXCHANGE_POSTERS_H_

#include "store/tally_store.h"

namespace zepra {

// Exchanges the records of slots `a` and `b` (0..kPosterSlots-1); nothing happens when a == b.
void exchange_posters(tally_store& store, int a, int b);

}  // namespace zepra

#endif  // ZEPRA_RANKING_EXCHANGE_POSTERS_H_
