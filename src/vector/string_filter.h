// string_filter: where strings from a table of up to 256 may begin, found with a Teddy-style
// nibble-mask filter in the kernels of the active vector level.
//
// The strings are put into buckets, 8 to a set of masks; for each of its first prefix bytes (1
// to 8) a set keeps two 16-entry tables, indexed by the low and the high nibble of a byte, of
// the buckets whose strings may have that nibble there. A position is a candidate of a set when,
// for each of its prefix bytes, the two look-ups share a bucket; a byte after the readable bytes
// reads as 0 there. A string shorter than the prefix leaves the bytes after it open (every nibble
// holds its bucket). Strings go into buckets by a greedy merge that keeps the nibbles of each
// bucket's strings alike, so that they cross-match little. It pays: on the classic 256-string
// table over the 16 MiB natural log of the micro benchmarks (AVX2, pinned, 3 interleaved rounds)
// 2.87 candidates per KiB against 33.8 with string k put into bucket k % 8, and the
// youbun walk 2.5 times as fast (19.0 against 47.4 ms); the suite pins a candidate rate.
//
// Up to 16 strings share one set. A larger table gets a set of 8 bytes for its strings, or, when
// many of them are one or two bytes long, a set of 2 bytes for those and two sets of 4 bytes for
// the others, so that the short strings, which leave most bytes open, do not open the buckets of
// the others. Its first bytes are then also kept exactly: a table of the first two bytes of the
// strings of one to three bytes (for a string of one byte, its byte with any byte after) and a
// hashed bitmap of the first four bytes of the others, with a 1024-bit hash of each kind. A
// candidate of the sets is then a candidate only when those say a string may begin there; the
// 1024-bit hashes, looked up 64 positions at a time where the level has byte permutes, clear
// most other candidates before the exact look-ups.
//
// A table of up to 16 strings looked at over more than one byte gets its prefix from the text:
// sets of every prefix length up to the table's are built, each looks at the positions of the
// first calls until kSamplePositions have been seen (the longest one's candidates are given
// then), and from there on the one that costs least by its candidates and its prefix bytes
// there is kept. The classic 16 strings let through about as many candidates at 2 bytes as at
// 6 (0.56 and 0.37 per KiB of natural text); strings that begin like frequent words need all 6
// (the natural 16: 75, 53 and 14.4 per KiB at 2, 3 and 4 bytes, 1.27 at 6). It pays: BM_candidates
// on the 16 MiB natural log, medians of 5 interleaved repetitions, the classic 16 at 2 bytes
// 1.55 ms against 2.71 at 6 (avx512), 1.79 against 4.16 (avx2); zepra y with them on a 1 GiB
// natural log, 9 interleaved rounds, medians 0.54 s against 0.63 s; the natural 16 keep 6.
// Tables of more than 16 strings keep their 8 bytes: at 4 or 6 the classic 256 strings let
// through 33.7 or 10.6 candidates per KiB after the exact first bytes, against 2.87 at 8.
//
// Candidates are a superset: every position where a string of the table occurs (within the
// readable bytes) is one; the caller tests them exactly. Every level gives the same candidates
// for the same calls in the same order. The choice is state of the filter: candidates() is not
// to be called from two threads at once.
#ifndef ZEPRA_VECTOR_STRING_FILTER_H_
#define ZEPRA_VECTOR_STRING_FILTER_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace zepra {

// The filter's tables as the kernels read them: each 16-entry table four times over (the four
// lanes of a 64-byte vector; a kernel with narrower vectors loads the first lanes); bit b of
// low[j][v] says that bucket b's strings may have the low nibble v at prefix byte j (high
// likewise).
struct nibble_masks {
  static constexpr int kMaxPrefix = 8;
  alignas(64) uint8_t low[kMaxPrefix][64] = {};
  alignas(64) uint8_t high[kMaxPrefix][64] = {};
  int prefix = 1;  // bytes looked at, 1 to kMaxPrefix
  // The tables of the first two prefix bytes as one look-up, for the portable kernel: bit
  // key % 64 of word key / 64, key = a | b << 8, says that bytes a, b there share a bucket (with
  // a prefix of 1 byte, that a alone has one).
  uint64_t two_byte_starts[65536 / 64] = {};
};

class string_filter {
 public:
  static constexpr int kMaxStrings = 256;
  static constexpr size_t kMaxLength = 32;
  static constexpr int kBucketsPerSet = 8;
  static constexpr int kMaxSets = 3;
  // prefix_bytes for the filter to choose by the table, as described above; any other value
  // makes one set of that many prefix bytes.
  static constexpr int kChosenPrefix = 0;
  // The positions a small table's prefix lengths are compared on.
  static constexpr size_t kSamplePositions = 256 * 1024;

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

 private:
  friend class string_filter_probe;  // the tests' view of the buckets and tables
  static constexpr unsigned kLongStartBits = 15;

  static unsigned two_byte_key(const unsigned char* p);
  static unsigned four_byte_slot(const unsigned char* p);
  void plan_sets(int prefix_bytes);
  void assign_buckets(int first_set, int sets, const int* members, int count);
  void build_masks();
  void build_two_byte_starts(nibble_masks& masks);
  void build_first_bytes();
  void build_shorter_sets();
  static unsigned short_hash(const unsigned char* p);
  static unsigned long_hash(const unsigned char* p);
  const nibble_masks& first_set() const;
  void sample_prefixes(const unsigned char* p, size_t positions, size_t readable,
                       uint64_t* bits) const;
  void choose_prefix() const;
  void set_candidates(const nibble_masks& masks, const unsigned char* p, size_t positions,
                      size_t readable, uint64_t* bits) const;
  void refine(const unsigned char* p, size_t positions, size_t readable, uint64_t* bits) const;

  int count_ = 0;
  uint8_t lengths_[kMaxStrings] = {};  // 0 for a string that never occurs
  unsigned char bytes_[kMaxStrings][kMaxLength] = {};
  uint8_t buckets_[kMaxStrings] = {};
  nibble_masks sets_[kMaxSets];
  int set_count_ = 1;
  bool keep_first_bytes_ = false;
  // For a small table: the sets of 1 to sets_[0].prefix - 1 bytes (shorter_[j] of j + 1), the
  // candidates each let through on the positions sampled so far, and the prefix kept (0 while
  // sampling, or when there is no choice).
  std::vector<nibble_masks> shorter_;
  mutable size_t sampled_ = 0;
  mutable uint64_t passed_[nibble_masks::kMaxPrefix] = {};
  mutable int chosen_prefix_ = 0;
  // The exact first bytes: of the strings of one to three bytes by two_byte_key of their first
  // two, of the longer ones by four_byte_slot of their first four.
  uint64_t short_starts_[65536 / 64] = {};
  uint64_t long_starts_[(size_t{1} << kLongStartBits) / 64] = {};
  // The same first bytes in 1024 bits each, as kernel_table.h's start_hits_fn reads them: by
  // short_hash of the first two bytes of the short strings, by long_hash (the top of
  // four_byte_slot) of the first four of the long ones.
  alignas(64) uint8_t hashed_starts_[2][128] = {};
};

}  // namespace zepra

#endif  // ZEPRA_VECTOR_STRING_FILTER_H_
