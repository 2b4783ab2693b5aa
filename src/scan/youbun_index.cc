// The youbun string index: the walk over the stops of a window.
#include "scan/youbun_index.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>

#include "vector/vector_level.h"

namespace zepra {
namespace {

bool can_occur(const char* bytes, size_t length) {
  return length >= 1 && length <= static_cast<size_t>(kMaxYoubunLength) &&
         std::memchr(bytes, '\0', length) == nullptr;
}

}  // namespace

youbun_index::youbun_index(const tally_store& store) {
  // A string that cannot occur keeps its place in the table as an empty one, which neither
  // filter ever finds.
  std::string_view strings[kMaxYoubunStrings];
  int count = youbun_entries(store);
  for (int k = 0; k < count; ++k) {
    size_t length = store.youbun_lengths[k];
    if (can_occur(store.youbun_strings[k], length)) {
      strings[k] = std::string_view(store.youbun_strings[k], length);
    }
  }
  std::span<const std::string_view> table(strings, static_cast<size_t>(count));
  if (active_vector_level() < vector_level::ssse3) {
    pairs_ = std::make_unique<pair_filter>(table);
  } else {
    filter_ = std::make_unique<string_filter>(table);
  }
}

youbun_index::walk_end youbun_index::walk(window_marks& marks, const unsigned char* bytes,
                                          size_t from, size_t limit, uint64_t& found) const {
  if (pairs_ != nullptr) return pairs_->walk(bytes, from, limit, found);
  return walk_candidates(marks, bytes, from, limit, found);
}

youbun_index::walk_end youbun_index::walk_candidates(window_marks& marks,
                                                     const unsigned char* bytes, size_t from,
                                                     size_t limit, uint64_t& found) const {
  size_t at = from;  // the walk's position: every position in [from, at) is passed
  while (at < limit) {
    size_t w = at / 64;
    window_marks::stops word = marks.stop_word(w);
    uint64_t stops = word.all & (~uint64_t{0} << (at % 64));
    if (stops == 0) {  // ordinary body bytes up to the next word
      at = std::min(64 * (w + 1), limit);
      continue;
    }
    unsigned bit = static_cast<unsigned>(std::countr_zero(stops));
    size_t c = 64 * w + bit;
    if (c >= limit) {
      at = limit;
      break;
    }
    // The strings are tested first: one that ends in CR takes the CR of a line end.
    if ((word.candidates >> bit) & 1) {
      int k = first_occurrence(bytes + c);
      if (k != kNone) {
        ++found;
        at = c + length(k);
        continue;
      }
    }
    if (bytes[c] == '\r' && bytes[c + 1] == '\n') return {c, true};
    at = c + 1;
  }
  return {std::max(at, limit), false};
}

}  // namespace zepra
