// The pre-test of body line starts.
#include "scan/body_line_rules.h"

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
}

}  // namespace zepra
