// Fuzzing support: the invariants of a test store required after a stage, and the pieces of an
// input.
//
// require_invariants() checks the invariants of `stage` with the tests' checker
// (support/store_invariants.h) and, when one is broken, prints them and aborts, which the
// fuzzer reports as a finding.
#ifndef ZEPRA_FUZZ_STORE_INVARIANTS_H_
#define ZEPRA_FUZZ_STORE_INVARIANTS_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "support/test_store.h"
#include "support/store_invariants.h"

namespace zepra::fuzzing {

using testing::store_stage;

void require_invariants(const testing::test_store& store, store_stage stage);

// Splits fuzz input into pieces at each "\n--\n" (at most `max` pieces; the last takes the rest).
size_t split_input(std::string_view data, std::string_view* pieces, size_t max);

}  // namespace zepra::fuzzing

#endif  // ZEPRA_FUZZ_STORE_INVARIANTS_H_
