// quote_prefixes: the store's inyou prefixes arranged for testing a line start in one step.
//
// Built from inyou_prefixes, inyou_lengths and inyou_count; it keeps its own copy. begins(line)
// answers what skip_quote_lines decides for a line whose piece is whole (the line read there
// takes a LF or 79 bytes): whether the piece, cut to 10 bytes, begins with a prefix. For such a
// piece that is whether the line's bytes begin with the prefix, except that a prefix with a LF
// before its last byte never matches (the line read stops at that LF, before the prefix's end)
// and one longer than 10 bytes never does either. An empty prefix matches every line. begins()
// reads 10 bytes at `line`, which must all be readable; whether the piece is whole is the
// caller's to know.
#ifndef ZEPRA_SCAN_QUOTE_PREFIXES_H_
#define ZEPRA_SCAN_QUOTE_PREFIXES_H_

#include <cstddef>
#include <cstdint>

#include "store/tally_store.h"
#include "reader/window_search.h"

namespace zepra {

class quote_prefixes {
 public:
  static constexpr size_t kReadLength = 10;

  explicit quote_prefixes(const tally_store& store);

  bool begins(const unsigned char* line) const {
    uint64_t head = load_word(line);
    for (int k = 0; k < short_count_; ++k) {
      if (((head ^ words_[k]) & masks_[k]) == 0) return true;
    }
    return long_count_ > 0 && begins_long(line);
  }

 private:
  static constexpr int kMaxPrefixes = kMaxInyouPrefixes;

  bool begins_long(const unsigned char* line) const;

  // Prefixes of up to 8 bytes as a word and a mask over their bytes (an empty one masks
  // nothing, so it matches every line). Only the first short_count_ entries are set, so that
  // building the tables costs no more than the prefixes in use.
  uint64_t words_[kMaxPrefixes];
  uint64_t masks_[kMaxPrefixes];
  int short_count_ = 0;
  // Prefixes of 9 or 10 bytes, compared byte by byte; the first long_count_ entries are set.
  unsigned char long_bytes_[kMaxPrefixes][kReadLength];
  uint8_t long_lengths_[kMaxPrefixes];
  int long_count_ = 0;
};

}  // namespace zepra

#endif  // ZEPRA_SCAN_QUOTE_PREFIXES_H_
