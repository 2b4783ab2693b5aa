// string_filter: where strings from a table of up to 256 may begin, found with a Teddy-style
// nibble-mask filter in the vector kernels of the active vector level (vector_level.h), and the
// exact test of the strings that a candidate position points at.
//
// The strings are put into 8 buckets; for each of its first prefix_bytes() bytes (1 to 8) the
// filter keeps two 16-entry tables, indexed by the low and the high nibble of a byte, of the
// buckets whose strings may have that nibble there. A position is a candidate when, for each of
// those bytes, the two look-ups share a bucket; the byte after the end of the range reads as 0
// there. A string shorter than prefix_bytes() leaves the bytes after it open (every nibble
// holds its bucket), so a string of one byte is a candidate on its first byte alone; such
// strings get buckets of their own where the table leaves room. Buckets hold strings with like
// first bytes, so that their nibbles cross-match little.
//
// Candidates are a superset: every position where a string occurs is one, and the caller tests
// them exactly (first_match, in table order). Every level gives the same candidates. The exact
// test does not go through the buckets: the strings are also kept by their first two bytes
// (hashed into slots, each slot in table order) and the one-byte strings by their byte, so
// that a candidate costs a look-up and a few word compares even with 256 strings.
#ifndef ZEPRA_VECTOR_STRING_FILTER_H_
#define ZEPRA_VECTOR_STRING_FILTER_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

namespace zepra {

// The filter's tables as the kernels read them: each 16-entry table twice over (the two lanes
// of a 32-byte vector), bit b of an entry for bucket b.
struct nibble_masks {
  static constexpr int kMaxPrefix = 8;
  alignas(32) uint8_t low[kMaxPrefix][32] = {};
  alignas(32) uint8_t high[kMaxPrefix][32] = {};
  int prefix = 1;  // bytes looked at, 1 to kMaxPrefix
};

class string_filter {
 public:
  static constexpr int kMaxStrings = 256;
  static constexpr size_t kMaxLength = 32;
  static constexpr int kBuckets = 8;
  static constexpr int kNone = -1;
  // Prefix bytes chosen from the table: 4 for up to 64 strings, else 8. Measured on natural
  // text: with a few strings that begin like frequent words, 4 bytes leave a candidate where
  // such a word stands and little else; with many strings every bucket holds many first bytes,
  // whose nibbles pass almost any byte, and only more bytes sort the positions out.
  static constexpr int kChosenPrefix = 0;

  // Built from `strings` in table order: the first kMaxStrings are taken; one that is empty or
  // longer than kMaxLength never occurs. prefix_bytes is clamped to 1..8, or kChosenPrefix.
  explicit string_filter(std::span<const std::string_view> strings,
                         int prefix_bytes = kChosenPrefix);

  // The candidate bitmap of [p, p + n): writes the (n + 63) / 64 words bits[0...]; no bit at or
  // beyond n is set. Reads only the bytes of the range.
  void candidates(const unsigned char* p, size_t n, uint64_t* bits) const {
    candidates(p, n, n, bits);
  }

  // The candidate bitmap of the positions [p, p + positions) where `readable` bytes from p (at
  // least `positions`) may be read: the same bits as candidates() over the readable bytes gives
  // for those positions. Writes the (positions + 63) / 64 words bits[0...].
  void candidates(const unsigned char* p, size_t positions, size_t readable, uint64_t* bits) const;

  // The buckets (bit b for bucket b) whose strings may begin at p, where `available` bytes from
  // p are readable: the bucket bits behind the candidate bit at p.
  unsigned buckets_at(const unsigned char* p, size_t available) const;

  // The table number of the first string in table order that occurs at p within `available`
  // bytes, or kNone. Reads at most `available` bytes at p.
  int first_match(const unsigned char* p, size_t available) const;

  size_t length(int k) const { return lengths_[k]; }
  int bucket_of(int k) const { return buckets_[k]; }
  int prefix_bytes() const { return masks_.prefix; }
  int string_count() const { return count_; }
  const nibble_masks& masks() const { return masks_; }

 private:
  static constexpr int kSlots = 512;

  // A string of two or more bytes: its first two bytes, and its first 8 bytes zero-padded with
  // a mask over them, compared as words.
  struct entry {
    uint64_t word;
    uint64_t mask;
    uint16_t pair;
    uint16_t string;
  };

  static unsigned pair_of(const unsigned char* p) { return unsigned{p[0]} << 8 | p[1]; }
  static unsigned slot_of(unsigned pair) { return (pair * 40503u >> 7) % kSlots; }
  bool matches(const entry& e, const unsigned char* p, size_t available) const;

  void assign_buckets();
  void build_masks();
  void build_entries();

  int count_ = 0;
  uint8_t lengths_[kMaxStrings] = {};  // 0 for a string that never occurs
  unsigned char bytes_[kMaxStrings][kMaxLength] = {};
  uint8_t buckets_[kMaxStrings] = {};
  nibble_masks masks_;
  // Per byte, the first one-byte string in table order that is that byte; kMaxStrings if none.
  uint16_t single_[256] = {};
  // The strings of two or more bytes ordered by slot, then by table order: slot s holds
  // entries_[slot_begin_[s]] up to entries_[slot_begin_[s + 1]].
  entry entries_[kMaxStrings] = {};
  uint16_t slot_begin_[kSlots + 1] = {};
};

// The exact test, in line: the youbun walk calls it at every candidate.
inline int string_filter::first_match(const unsigned char* p, size_t available) const {
  if (available == 0) return kNone;
  int best = single_[p[0]];
  if (available >= 2) {
    unsigned pair = pair_of(p);
    unsigned slot = slot_of(pair);
    for (int i = slot_begin_[slot]; i < slot_begin_[slot + 1]; ++i) {
      const entry& e = entries_[i];
      if (e.string >= best) break;
      if (e.pair == pair && matches(e, p, available)) return e.string;
    }
  }
  return best < kMaxStrings ? best : kNone;
}

inline bool string_filter::matches(const entry& e, const unsigned char* p, size_t available) const {
  size_t length = lengths_[e.string];
  if (length > available) return false;
  if (available >= 8) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    if (((word ^ e.word) & e.mask) != 0) return false;
    return length <= 8 || std::memcmp(p + 8, bytes_[e.string] + 8, length - 8) == 0;
  }
  return std::memcmp(p, bytes_[e.string], length) == 0;
}

}  // namespace zepra

#endif  // ZEPRA_VECTOR_STRING_FILTER_H_
