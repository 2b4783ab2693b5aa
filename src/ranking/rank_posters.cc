// The orderings and rank numbers.
#include "ranking/rank_posters.h"

namespace zepra {

void rank_posters(tally_store&) {}
void order_by_youbun(tally_store&) {}
void order_by_bytes(tally_store&) {}
void order_by_sum(tally_store&) {}

}  // namespace zepra
