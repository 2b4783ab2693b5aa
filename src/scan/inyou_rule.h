// inyou_rule: which lines are inyou (quotation) lines, by the settings' inyou prefixes arranged
// for testing a line start in one step.
//
// A line (a piece, as line_read.h reads it) is a quotation line when the piece, cut to its first
// kInyouCut bytes, begins with an inyou prefix. Built from inyou_prefixes, inyou_lengths and
// inyou_count, whose prefixes hold at most kMaxInyouLength bytes, as the settings reader keeps
// them (so every one fits in the cut); it keeps its own copy. An empty prefix matches every line.
//
// begins(line) is that test for a whole piece (the line read there takes a LF or 79 bytes) with
// kReadLength bytes readable at `line`: whether the line's bytes begin with a prefix, except that
// a prefix with a LF before its last byte never matches (the line read stops at that LF, before
// the prefix's end). Whether the piece is whole is the caller's to know. Bytes after the piece's
// LF are never looked at in a way that changes the answer, so a piece at the end of the log may
// be followed by any padding.
#ifndef ZEPRA_SCAN_INYOU_RULE_H_
#define ZEPRA_SCAN_INYOU_RULE_H_

#include <cstddef>
#include <cstdint>

#include "reader/native_word.h"
#include "store/tally_settings.h"

namespace zepra {

class inyou_rule {
 public:
  static constexpr size_t kReadLength = sizeof(uint64_t);
  static_assert(kMaxInyouLength <= kReadLength);

  explicit inyou_rule(const tally_settings& settings);

  // False when no quotation line can begin with the two bytes at `line` (a quick test before
  // begins, on the same bytes).
  bool may_begin(const unsigned char* line) const {
    unsigned pair = (unsigned{line[0]} << 8) | line[1];
    return ((first_pairs_[pair >> 6] >> (pair & 63)) & 1) != 0;
  }

  bool begins(const unsigned char* line) const {
    uint64_t head = native_word(line);
    for (int k = 0; k < count_; ++k) {
      if (((head ^ words_[k]) & masks_[k]) == 0) return true;
    }
    return false;
  }

 private:
  static constexpr int kMaxPrefixes = kMaxInyouPrefixes;

  void mark_first_pairs(const unsigned char* bytes, size_t length);

  // The prefixes as a word and a mask over their bytes (an empty one masks nothing, so it
  // matches every line). Only the first count_ entries are set, so that building the tables
  // costs no more than the prefixes in use.
  uint64_t words_[kMaxPrefixes];
  uint64_t masks_[kMaxPrefixes];
  int count_ = 0;
  // By the first two bytes of a line: whether a prefix that can match may begin it (a prefix of
  // one byte: every pair that begins with it; an empty one: every pair).
  uint64_t first_pairs_[65536 / 64] = {};
};

}  // namespace zepra

#endif  // ZEPRA_SCAN_INYOU_RULE_H_
