// Test support: a look inside a string_filter, for the tests and the fuzz target that check its
// candidates against what its tables allow and its strings' buckets against the plan.
#ifndef ZEPRA_TESTS_SUPPORT_STRING_FILTER_PROBE_H_
#define ZEPRA_TESTS_SUPPORT_STRING_FILTER_PROBE_H_

#include <cstddef>

#include "vector/string_filter.h"

namespace zepra {

class string_filter_probe {
 public:
  explicit string_filter_probe(const string_filter& filter) : f_(filter) {}

  // The buckets whose strings may begin at p by the nibble tables of the sets in use, where
  // `available` bytes from p are readable (a byte past them reads as 0): bit 8 * s + b for bucket b
  // of set s.
  unsigned buckets_at(const unsigned char* p, size_t available) const {
    unsigned all = 0;
    for (int s = 0; s < f_.set_count_; ++s) {
      const nibble_masks& masks = s == 0 ? f_.first_set() : f_.sets_[s];
      unsigned shared = 0xff;
      for (int j = 0; j < masks.prefix; ++j) {
        unsigned char byte = static_cast<size_t>(j) < available ? p[j] : 0;
        shared &= masks.low[j][byte & 15] & masks.high[j][byte >> 4];
      }
      all |= shared << (string_filter::kBucketsPerSet * s);
    }
    return all;
  }

  // Whether the exact first bytes (when kept) let a string begin at p; true when they are not
  // kept or fewer than four bytes are available.
  bool first_bytes_allow(const unsigned char* p, size_t available) const {
    if (!f_.keep_first_bytes_ || available < 4) return true;
    unsigned key = string_filter::two_byte_key(p);
    unsigned slot = string_filter::four_byte_slot(p);
    return ((f_.short_starts_[key / 64] >> (key % 64)) & 1) != 0 ||
           ((f_.long_starts_[slot / 64] >> (slot % 64)) & 1) != 0;
  }

  // The bucket of string k, numbered as buckets_at numbers them.
  int bucket_of(int k) const { return f_.buckets_[k]; }
  int set_count() const { return f_.set_count_; }
  int prefix_bytes(int set = 0) const { return f_.sets_[set].prefix; }
  // The prefix length a small table's filter kept after its sample; 0 while it samples or when
  // it has no choice.
  int chosen_prefix() const { return f_.chosen_prefix_; }
  int string_count() const { return f_.count_; }
  bool keeps_first_bytes() const { return f_.keep_first_bytes_; }

 private:
  const string_filter& f_;
};

}  // namespace zepra

#endif  // ZEPRA_TESTS_SUPPORT_STRING_FILTER_PROBE_H_
