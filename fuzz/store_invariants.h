// Fuzzing support: the tally store's invariants, checked after a run; abort() on a violation.
#ifndef ZEPRA_FUZZ_STORE_INVARIANTS_H_
#define ZEPRA_FUZZ_STORE_INVARIANTS_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "store/tally_store.h"

namespace zepra::fuzzing {

// The settings tables within their capacities and lengths.
void check_settings(const tally_store& store);
// Every poster has sum = writes + responses >= 1, slot 0 is the sum of slots 1..N for each
// count table, at most 255 posters with pairwise different IDs.
void check_tally(const tally_store& store);
// After the ranking: sums never increase along the slots, ranks within 1..N and competition
// ranks by sum, marks 0..5.
void check_ranking(const tally_store& store);

// Splits fuzz input into pieces at each "\n--\n" (at most `max` pieces; the last takes the rest).
size_t split_input(std::string_view data, std::string_view* pieces, size_t max);

}  // namespace zepra::fuzzing

#endif  // ZEPRA_FUZZ_STORE_INVARIANTS_H_
