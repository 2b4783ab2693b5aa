// youbun_index: the youbun strings arranged for a fast search, built once per scan.
//
// Built from the store's youbun_strings, youbun_lengths and youbun_string_count; it keeps its
// own copy, so it stays valid while the store changes. A string occurs at a position when its
// bytes equal the bytes there exactly; strings of a length outside 1..18 and strings holding a
// NUL never occur (a NUL in the log never matches). At one position the first string in table
// order that occurs is the one that counts.
//
// stops_at(b0, b1) answers, from the two bytes at a position, whether a youbun walk has anything
// to do there: true for every pair at which some string may occur, and for CR LF. Every other
// position is an ordinary body byte and may be passed without looking further.
#ifndef ZEPRA_SCAN_YOUBUN_INDEX_H_
#define ZEPRA_SCAN_YOUBUN_INDEX_H_

#include <cstddef>
#include <cstdint>

#include "driver/tally_store.h"

namespace zepra {

class youbun_index {
 public:
  static constexpr int kNone = -1;

  explicit youbun_index(const tally_store& store);

  bool stops_at(unsigned char b0, unsigned char b1) const {
    unsigned pair = (static_cast<unsigned>(b0) << 8) | b1;
    return (stop_bits_[pair >> 6] >> (pair & 63)) & 1;
  }

  // The table number of the first string in table order that occurs at `bytes`, or kNone.
  // `bytes` must hold at least 18 readable bytes.
  int first_occurrence(const unsigned char* bytes) const;

  size_t length(int k) const { return lengths_[k]; }

 private:
  static constexpr int kPairs = 256 * 256;

  void set_stop(unsigned pair) { stop_bits_[pair >> 6] |= uint64_t{1} << (pair & 63); }

  // Copies of the strings that can occur; the others have length 0.
  unsigned char strings_[kMaxYoubunStrings][kMaxYoubunLength] = {};
  uint8_t lengths_[kMaxYoubunStrings] = {};
  // Per byte, the first string in table order that is that one byte; kMaxYoubunStrings if none.
  uint16_t single_[256] = {};
  // The strings of two or more bytes ordered by their first two bytes, then by table order.
  uint16_t pair_keys_[kMaxYoubunStrings] = {};
  uint8_t pair_strings_[kMaxYoubunStrings] = {};
  int pair_count_ = 0;
  uint64_t stop_bits_[kPairs / 64] = {};
};

}  // namespace zepra

#endif  // ZEPRA_SCAN_YOUBUN_INDEX_H_
