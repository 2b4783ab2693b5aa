// string_filter: where strings from a table of up to 256 may begin, found with a Teddy-style
// nibble-mask filter in the kernels of the active vector level.
//
// The strings are put into 8 buckets; for each of its first prefix_bytes() bytes (1 to 8) the
// filter keeps two 16-entry tables, indexed by the low and the high nibble of a byte, of the
// buckets whose strings may have that nibble there. A position is a candidate of
// the tables when, for each of those bytes, the two look-ups share a bucket; a byte after the
// readable bytes reads as 0 there. A string shorter than prefix_bytes() leaves the bytes after
// it open (every nibble holds its bucket). Strings go into buckets by a greedy merge that keeps
// the nibbles of each bucket's strings alike, so that they cross-match little.
//
// Where buckets must hold many strings (more than 16), the filter also keeps their first bytes
// exactly: a
// table of the first two bytes of the strings of one to three bytes (for a string of one byte,
// every pair it begins) and a hashed bitmap of the first four bytes of the others. A candidate
// of the tables is then a candidate only when one of those says a string may begin there.
//
// Candidates are a superset: every position where a string of the table occurs (within the
// readable bytes) is one; the caller tests them exactly. Every level gives the same candidates.
#ifndef ZEPRA_VECTOR_STRING_FILTER_H_
#define ZEPRA_VECTOR_STRING_FILTER_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace zepra {

// The filter's tables as the kernels read them: each 16-entry table twice over (the two lanes
// of a 32-byte vector); bit b of low[j][v] says that bucket b's strings may have the low nibble v
// at prefix byte j (high likewise).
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
  // prefix_bytes for the filter to choose: for up to 16 strings as many bytes as they fill, up
  // to 6; for more (whose candidates the exact first bytes then sort out) 8, or 4 when many
  // strings are shorter than 4 bytes and leave the bytes after them open anyway.
  static constexpr int kChosenPrefix = 0;

  // Built from `strings` in table order: the first kMaxStrings are taken; one that is empty or
  // longer than kMaxLength never occurs. prefix_bytes is clamped to 1..8, or kChosenPrefix.
  explicit string_filter(std::span<const std::string_view> strings,
                         int prefix_bytes = kChosenPrefix);

  // The candidate bitmap of the positions [p, p + positions) where `readable` bytes from p (at
  // least `positions`) may be read. Writes the (positions + 63) / 64 words bits[0...]; no bit at
  // or beyond `positions` is set. Reads only the readable bytes.
  void candidates(const unsigned char* p, size_t positions, size_t readable, uint64_t* bits) const;
  void candidates(const unsigned char* p, size_t n, uint64_t* bits) const {
    candidates(p, n, n, bits);
  }

  // The buckets (bit b for bucket b) of the nibble tables whose strings may begin at p, where
  // `available` bytes from p are readable.
  unsigned buckets_at(const unsigned char* p, size_t available) const;
  // Whether the exact first bytes (when kept) let a string begin at p; true when they are not
  // kept or fewer than four bytes are available.
  bool first_bytes_allow(const unsigned char* p, size_t available) const;

  int bucket_of(int k) const { return buckets_[k]; }
  int prefix_bytes() const { return masks_.prefix; }
  int string_count() const { return count_; }
  bool keeps_first_bytes() const { return keep_first_bytes_; }
  const nibble_masks& masks() const { return masks_; }

  // Whether the active level's candidate kernel looks its nibbles up many positions at a time
  // (with byte shuffles); below that a search by byte-pair tables beats the candidate bitmaps.
  static bool has_vector_kernel();

 private:
  static constexpr unsigned kQuadBits = 15;

  static unsigned quad_slot(const unsigned char* p);
  void assign_buckets();
  void build_masks();
  void build_first_bytes();
  void refine(const unsigned char* p, size_t positions, size_t readable, uint64_t* bits) const;

  int count_ = 0;
  uint8_t lengths_[kMaxStrings] = {};  // 0 for a string that never occurs
  unsigned char bytes_[kMaxStrings][kMaxLength] = {};
  uint8_t buckets_[kMaxStrings] = {};
  nibble_masks masks_;
  bool keep_first_bytes_ = false;
  uint64_t pairs_[65536 / 64] = {};                 // by the first two bytes, as b0 << 8 | b1
  uint64_t quads_[(size_t{1} << kQuadBits) / 64] = {};  // by quad_slot of the first four bytes
};

}  // namespace zepra

#endif  // ZEPRA_VECTOR_STRING_FILTER_H_
