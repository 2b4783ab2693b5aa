// The inyou prefixes arranged as words and masks, a table of first byte pairs, and the tests.
#include "scan/inyou_rule.h"

#include <cstring>

namespace zepra {

inyou_rule::inyou_rule(const tally_store& store) {
  int count = bounded_inyou_count(store);
  for (int k = 0; k < count; ++k) {
    size_t length = store.inyou_lengths[k];
    const char* bytes = store.inyou_prefixes[k];
    // A prefix longer than the cut of the line read never matches.
    if (length > kReadLength) continue;
    if (length > 1 && std::memchr(bytes, '\n', length - 1) != nullptr) continue;
    mark_first_pairs(reinterpret_cast<const unsigned char*>(bytes), length);
    if (length <= sizeof(uint64_t)) {
      unsigned char padded[sizeof(uint64_t)] = {};
      unsigned char mask[sizeof(uint64_t)] = {};
      std::memcpy(padded, bytes, length);
      std::memset(mask, 0xff, length);
      words_[short_count_] = native_word(padded);
      masks_[short_count_] = native_word(mask);
      short_lengths_[short_count_] = static_cast<uint8_t>(length);
      ++short_count_;
    } else {
      std::memcpy(long_bytes_[long_count_], bytes, length);
      long_lengths_[long_count_] = static_cast<uint8_t>(length);
      ++long_count_;
    }
  }
}

void inyou_rule::mark_first_pairs(const unsigned char* bytes, size_t length) {
  unsigned first = length == 0 ? 0 : unsigned{bytes[0]} << 8 | (length > 1 ? bytes[1] : 0u);
  unsigned count = length == 0 ? 65536 : length == 1 ? 256 : 1;
  for (unsigned pair = first; pair < first + count; ++pair) {
    first_pairs_[pair >> 6] |= uint64_t{1} << (pair & 63);
  }
}

bool inyou_rule::begins_cut(const unsigned char* piece, size_t cut) const {
  // The cut piece, zero-padded so that the word compares read within it; a prefix longer than
  // the cut is ruled out by its length, whatever the padding.
  unsigned char head[kReadLength] = {};
  std::memcpy(head, piece, cut < kReadLength ? cut : kReadLength);
  uint64_t word = native_word(head);
  for (int k = 0; k < short_count_; ++k) {
    if (short_lengths_[k] <= cut && ((word ^ words_[k]) & masks_[k]) == 0) return true;
  }
  for (int k = 0; k < long_count_; ++k) {
    if (long_lengths_[k] <= cut && std::memcmp(head, long_bytes_[k], long_lengths_[k]) == 0) {
      return true;
    }
  }
  return false;
}

bool inyou_rule::begins_long(const unsigned char* line) const {
  for (int k = 0; k < long_count_; ++k) {
    if (std::memcmp(line, long_bytes_[k], long_lengths_[k]) == 0) return true;
  }
  return false;
}

}  // namespace zepra
