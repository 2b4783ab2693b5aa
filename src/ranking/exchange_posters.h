// exchange_posters: swaps the whole records of two posters.
//
// A poster's record holds everything assigned to it: ID, handle, the five counts, the three
// ranks and the three marks, so everything travels with the poster. The totals and the previous
// ranking are no poster's and never move.
#ifndef ZEPRA_RANKING_EXCHANGE_POSTERS_H_
#define ZEPRA_RANKING_EXCHANGE_POSTERS_H_

#include <utility>

#include "store/run_tally.h"

namespace zepra {

// Exchanges posters[a] and posters[b] (0..kMaxPosters-1); nothing happens when a == b.
inline void exchange_posters(run_tally& tally, int a, int b) {
  if (a != b) std::swap(tally.posters[a], tally.posters[b]);
}

}  // namespace zepra

#endif  // ZEPRA_RANKING_EXCHANGE_POSTERS_H_
