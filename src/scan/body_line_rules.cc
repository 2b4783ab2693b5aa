// The pre-test of body line starts.
#include "scan/body_line_rules.h"

#include <bit>

namespace zepra {

body_line_rules::body_line_rules(const tally_settings& settings) : inyou_(settings) {
  for (unsigned pair = 0; pair < 65536; ++pair) {
    const unsigned char bytes[2] = {static_cast<unsigned char>(pair >> 8),
                                    static_cast<unsigned char>(pair)};
    bool may = inyou_.may_begin(bytes);
    for (size_t i = 0; i < kBodyEndPretest.first_byte_count; ++i) {
      may |= bytes[0] == kBodyEndPretest.first_bytes[i];
    }
    starts_[pair >> 6] |= uint64_t{may} << (pair & 63);
  }
  std::memcpy(&pretest_pair_, kBodyEndPretest.pair, sizeof pretest_pair_);
  tests_fit_ = make_start_tests();
}

// The table as tests of the first byte where the table holds every pair it begins, and of the
// first two bytes for each other pair it holds; then the pair at its column.
bool body_line_rules::make_start_tests() {
  static_assert(kBodyEndPretest.pair_column + 1 < kStartColumns);
  auto add_pair = [&](unsigned column, unsigned first, unsigned second) {
    if (tests_.pair_count == kMaxStartPairs) return false;
    tests_.pairs[tests_.pair_count++] = {static_cast<unsigned char>(column),
                                         static_cast<unsigned char>(first),
                                         static_cast<unsigned char>(second)};
    return true;
  };
  for (unsigned first = 0; first < 256; ++first) {
    const uint64_t* words = starts_ + first * 4;  // the pairs from (first, 0) on
    if ((words[0] & words[1] & words[2] & words[3]) == ~uint64_t{0}) {
      if (tests_.byte_count == kMaxStartBytes) return false;
      tests_.bytes[tests_.byte_count++] = {0, static_cast<unsigned char>(first)};
      continue;
    }
    for (unsigned w = 0; w < 4; ++w) {
      for (uint64_t bits = words[w]; bits != 0; bits &= bits - 1) {
        if (!add_pair(0, first, 64 * w + static_cast<unsigned>(std::countr_zero(bits)))) {
          return false;
        }
      }
    }
  }
  return add_pair(kBodyEndPretest.pair_column, static_cast<unsigned char>(kBodyEndPretest.pair[0]),
                  static_cast<unsigned char>(kBodyEndPretest.pair[1]));
}

}  // namespace zepra
