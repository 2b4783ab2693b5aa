// The pre-test of body line starts.
#include "scan/body_line_rules.h"

namespace zepra {

body_line_rules::body_line_rules(const tally_store& store) : inyou_(store) {
  for (unsigned pair = 0; pair < 65536; ++pair) {
    const unsigned char bytes[2] = {static_cast<unsigned char>(pair >> 8),
                                    static_cast<unsigned char>(pair)};
    bool may = inyou_.may_begin(bytes);
    for (unsigned char first : kBodyEndFirstBytes) may |= bytes[0] == first;
    starts_[pair >> 6] |= uint64_t{may} << (pair & 63);
  }
  std::memcpy(&colon_blank_, kBodyEndColon, sizeof colon_blank_);
}

}  // namespace zepra
