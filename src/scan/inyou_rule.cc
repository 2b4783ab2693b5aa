// The inyou prefixes arranged as words and masks, and a table of first byte pairs.
#include "scan/inyou_rule.h"

#include <cstring>

namespace zepra {

inyou_rule::inyou_rule(const tally_settings& settings) {
  int count = bounded_inyou_count(settings);
  for (int k = 0; k < count; ++k) {
    size_t length = settings.inyou_lengths[k];
    const char* bytes = settings.inyou_prefixes[k];
    // No longer prefix is ever stored; settings filled otherwise get no reading past the table.
    if (length > kMaxInyouLength) continue;
    if (length > 1 && std::memchr(bytes, '\n', length - 1) != nullptr) continue;
    mark_first_pairs(reinterpret_cast<const unsigned char*>(bytes), length);
    unsigned char padded[kReadLength] = {};
    unsigned char mask[kReadLength] = {};
    std::memcpy(padded, bytes, length);
    std::memset(mask, 0xff, length);
    words_[count_] = native_word(padded);
    masks_[count_] = native_word(mask);
    ++count_;
  }
}

void inyou_rule::mark_first_pairs(const unsigned char* bytes, size_t length) {
  unsigned first = length == 0 ? 0 : unsigned{bytes[0]} << 8 | (length > 1 ? bytes[1] : 0u);
  unsigned count = length == 0 ? 65536 : length == 1 ? 256 : 1;
  for (unsigned pair = first; pair < first + count; ++pair) {
    first_pairs_[pair >> 6] |= uint64_t{1} << (pair & 63);
  }
}

}  // namespace zepra
