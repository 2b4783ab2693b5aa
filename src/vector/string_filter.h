// string_filter: where strings from a table of up to 256 may begin, found with a Teddy-style
// nibble-mask filter in the vector kernels of the active vector level (vector_level.h), and the
// exact test of the strings that a candidate position points at.
//
// The strings are put into 8 buckets; for each of its first prefix_bytes() bytes (1 to 3) the
// filter keeps two 16-entry tables, indexed by the low and the high nibble of a byte, of the
// buckets whose strings may have that nibble there. A position is a candidate when, for each of
// those bytes, the two look-ups share a bucket; the byte after the end of the range reads as 0
// there. A string shorter than prefix_bytes() leaves the bytes after it open (every nibble
// holds its bucket), so a string of one byte is a candidate on its first byte alone; such
// strings get buckets of their own where the table leaves room. Buckets hold strings with like
// first bytes, so that their nibbles cross-match little.
//
// Candidates are a superset: every position where a string occurs is one, and the caller tests
// them exactly (first_match, in table order). Every level gives the same candidates.
#ifndef ZEPRA_VECTOR_STRING_FILTER_H_
#define ZEPRA_VECTOR_STRING_FILTER_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace zepra {

// The filter's tables as the kernels read them: each 16-entry table twice over (the two lanes
// of a 32-byte vector), bit b of an entry for bucket b.
struct nibble_masks {
  static constexpr int kMaxPrefix = 3;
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

  // Built from `strings` in table order: the first kMaxStrings are taken; one that is empty or
  // longer than kMaxLength never occurs. prefix_bytes is clamped to 1..3.
  explicit string_filter(std::span<const std::string_view> strings, int prefix_bytes = 3);

  // The candidate bitmap of [p, p + n): writes the (n + 63) / 64 words bits[0...]; no bit at or
  // beyond n is set. Reads only the bytes of the range.
  void candidates(const unsigned char* p, size_t n, uint64_t* bits) const;

  // The buckets (bit b for bucket b) whose strings may begin at p, where `available` bytes from
  // p are readable: the bucket bits behind the candidate bit at p.
  unsigned buckets_at(const unsigned char* p, size_t available) const;

  // The table number of the first string in table order that occurs at p within `available`
  // bytes, or kNone. Tests only the strings of the buckets at p.
  int first_match(const unsigned char* p, size_t available) const;

  size_t length(int k) const { return lengths_[k]; }
  int bucket_of(int k) const { return buckets_[k]; }
  int string_count() const { return count_; }
  const nibble_masks& masks() const { return masks_; }

 private:
  void assign_buckets();
  void build_masks();

  int count_ = 0;
  uint8_t lengths_[kMaxStrings] = {};  // 0 for a string that never occurs
  unsigned char bytes_[kMaxStrings][kMaxLength] = {};
  uint8_t buckets_[kMaxStrings] = {};
  // The strings of bucket b, in table order, are order_[begin_[b]] up to order_[begin_[b + 1]].
  uint16_t order_[kMaxStrings] = {};
  uint16_t begin_[kBuckets + 1] = {};
  nibble_masks masks_;
};

}  // namespace zepra

#endif  // ZEPRA_VECTOR_STRING_FILTER_H_
