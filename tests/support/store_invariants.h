// Test and fuzzing support: the invariants of a test store (test_store.h) after each stage, for
// the tests and the fuzz targets alike.
//
// broken_invariants(store, stage) checks what holds after `stage` and returns one line of text
// per broken invariant (empty when all hold):
//   settings  the settings counts within their tables; every youbun string 1 to 18 bytes and
//             every inyou prefix at most 8, each NUL-terminated after its length; youbun strings
//             and inyou prefixes only where the command's row reads them (tally_mode.h).
//   scan      at most 255 posters with pairwise different IDs; per poster sum = writes +
//             responses >= 1 and its ID and handle NUL-terminated; the records past
//             poster_count untouched; each total the sum of the posters' counts (in 64 bits);
//             youbun and byte counts zero everywhere unless the tallied row measures them.
//   ranking   what the scan leaves, and: sums never increasing along the records and
//             competition ranks by sum; the measure's ranks within 1..N where the tallied row
//             measures, zero elsewhere; marks 0..5; prev_count within its table.
// The scan and ranking checks leave the settings alone: tests build stores that no settings file
// gives (youbun strings under command b, to see that the strings decide the tally).
// It reads the store only and never stops the program: a test shows the lines, a fuzz target
// aborts on any.
#ifndef ZEPRA_TESTS_SUPPORT_STORE_INVARIANTS_H_
#define ZEPRA_TESTS_SUPPORT_STORE_INVARIANTS_H_

#include <string>
#include <vector>

#include "support/test_store.h"

namespace zepra::testing {

enum class store_stage { settings, scan, ranking };

std::vector<std::string> broken_invariants(const test_store& store, store_stage stage);

}  // namespace zepra::testing

#endif  // ZEPRA_TESTS_SUPPORT_STORE_INVARIANTS_H_
