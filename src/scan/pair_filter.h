// pair_filter: the youbun strings arranged for a search without vector shuffles: the youbun
// walk of CPUs (or builds) whose string filter runs its scalar kernel, where a look-up table
// over byte pairs is faster.
//
// Built from the youbun strings in table order as youbun_index prepares them (a string that
// cannot occur is given empty; none is longer than 18 bytes); it keeps its own copy. The
// occurrence rules and the walk's contract are youbun_index's (youbun_index.h). walk() walks body
// bytes that the caller holds in memory up to the line end: it finds the same occurrences and the
// same line end as a walk that tests every position, but looks up only every stride-th pair of
// bytes in a filter and tests the positions that a hit points at. The filter holds each string's
// first pairs, as many as the stride (at most 3, and less than the shortest string), so that every
// occurrence covers a looked-up pair, and every pair that holds a CR or begins with a LF, so that
// every CR LF does.
#ifndef ZEPRA_SCAN_PAIR_FILTER_H_
#define ZEPRA_SCAN_PAIR_FILTER_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "store/tally_store.h"

namespace zepra {

class pair_filter {
 public:
  static constexpr int kNone = -1;
  static constexpr size_t kReadLength = kMaxYoubunLength;
  static constexpr size_t kMaxStride = 3;

  // Where a walk stopped.
  struct walk_end {
    size_t at;        // the CR of the line end, or the position the walk takes next
    bool line_ended;  // the walk reached a CR LF where no string occurs: the line ends there
  };

  explicit pair_filter(std::span<const std::string_view> strings);

  // The table number of the first string in table order that occurs at `bytes`, or kNone.
  int first_occurrence(const unsigned char* bytes) const;

  size_t length(int k) const { return lengths_[k]; }

  // Walks the positions from `from` on as the youbun walk does: at each position the first
  // string in table order that occurs there adds 1 to `found` and the walk goes on just after
  // it; else a CR LF there ends the line; else the walk goes on at the next byte. Stops at the
  // line end, or else at the first position at or after `limit` that the walk would take (no
  // position from `limit` on is tested). Reads the bytes from `from` up to, not including,
  // limit + kReadLength.
  walk_end walk(const unsigned char* bytes, size_t from, size_t limit, uint64_t& found) const;

 private:
  static constexpr int kBitWords = 65536 / 64;

  // A string of two or more bytes, zero-padded, with a mask over its bytes, compared as words
  // at byte offsets 0, 8 and 10 (together they cover 18 bytes).
  struct pair_entry {
    uint64_t words[3];
    uint64_t masks[3];
    uint16_t string;
  };

  static uint64_t bit_of(const uint64_t* bits, unsigned i) {
    return (bits[i >> 6] >> (i & 63)) & 1;
  }
  static void set_bit(uint64_t* bits, unsigned i) { bits[i >> 6] |= uint64_t{1} << (i & 63); }
  static bool matches(const pair_entry& e, const unsigned char* bytes);

  // The filter's key of the pair at `bytes`: its two bytes as one number, in the machine's byte
  // order (the filter is built with the same key, so the order does not matter).
  static unsigned filter_key(const unsigned char* bytes) {
    uint16_t key;
    std::memcpy(&key, bytes, sizeof key);
    return key;
  }
  template <size_t kStride>
  walk_end walk_with_stride(const unsigned char* bytes, size_t from, size_t limit,
                            uint64_t& found) const;

  void add_single(int k, unsigned char byte);
  void add_pair_entries(std::span<const std::string_view> strings);
  void build_filter(std::span<const std::string_view> strings);

  // Lengths of the strings that can occur; 0 for the others.
  uint8_t lengths_[kMaxYoubunStrings] = {};
  // Per byte, the first string in table order that is that one byte; kMaxYoubunStrings if none.
  uint16_t single_[256] = {};
  // The strings of two or more bytes ordered by their first two bytes, then by table order. The
  // entries of the pair whose bit is the r-th set bit of pair_bits_ are pair_begin_[r] up to
  // pair_begin_[r + 1]; pair_rank_ counts the set bits before each word.
  pair_entry entries_[kMaxYoubunStrings] = {};
  uint16_t pair_begin_[kMaxYoubunStrings + 1] = {};
  uint16_t pair_rank_[kBitWords] = {};
  uint64_t pair_bits_[kBitWords] = {};
  // By filter_key: kLookedUp for each string's pairs at its offsets 0 to stride_ - 1 (a string
  // of one byte: every pair it begins) and for every pair that holds a CR or begins with a LF;
  // a position where a string occurs is at most stride_ - 1 bytes before such a pair, and a CR
  // LF at c covers the pairs at c - 1, c and c + 1. kBegins as well for the pairs that some
  // string begins with (for a string of one byte, every pair it begins), so that a position
  // where no string can occur is known at one look-up. A byte per pair, not a bit, so that a
  // look-up is one load; every pair with kBegins has kLookedUp.
  static constexpr uint8_t kLookedUp = 1;
  static constexpr uint8_t kBegins = 2;
  uint8_t filter_[65536] = {};
  size_t stride_ = 1;
};

}  // namespace zepra

#endif  // ZEPRA_SCAN_PAIR_FILTER_H_
