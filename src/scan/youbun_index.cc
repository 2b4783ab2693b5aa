// The youbun string index.
#include "scan/youbun_index.h"

#include <algorithm>
#include <cstring>

namespace zepra {
namespace {

bool can_occur(const char* bytes, size_t length) {
  return length >= 1 && length <= static_cast<size_t>(kMaxYoubunLength) &&
         std::memchr(bytes, '\0', length) == nullptr;
}

}  // namespace

youbun_index::youbun_index(const tally_store& store) {
  int count = std::min<int>(store.youbun_string_count, kMaxYoubunStrings);
  std::fill(std::begin(single_), std::end(single_), kMaxYoubunStrings);
  for (int k = 0; k < count; ++k) {
    size_t length = store.youbun_lengths[k];
    if (!can_occur(store.youbun_strings[k], length)) continue;
    lengths_[k] = static_cast<uint8_t>(length);
    std::memcpy(strings_[k], store.youbun_strings[k], length);
    unsigned first = strings_[k][0];
    if (length == 1) {
      if (single_[first] == kMaxYoubunStrings) single_[first] = static_cast<uint16_t>(k);
      for (unsigned second = 0; second < 256; ++second) set_stop((first << 8) | second);
      continue;
    }
    unsigned pair = (first << 8) | strings_[k][1];
    // Insertion keeps equal keys in table order, since k grows.
    int at = pair_count_;
    while (at > 0 && pair_keys_[at - 1] > pair) {
      pair_keys_[at] = pair_keys_[at - 1];
      pair_strings_[at] = pair_strings_[at - 1];
      --at;
    }
    pair_keys_[at] = static_cast<uint16_t>(pair);
    pair_strings_[at] = static_cast<uint8_t>(k);
    ++pair_count_;
    set_stop(pair);
  }
  set_stop(('\r' << 8) | '\n');
}

int youbun_index::first_occurrence(const unsigned char* bytes) const {
  int best = single_[bytes[0]];
  uint16_t pair = static_cast<uint16_t>((bytes[0] << 8) | bytes[1]);
  const uint16_t* end = pair_keys_ + pair_count_;
  for (const uint16_t* key = std::lower_bound(pair_keys_, end, pair); key != end && *key == pair;
       ++key) {
    int k = pair_strings_[key - pair_keys_];
    if (k >= best) break;
    if (std::memcmp(bytes, strings_[k], lengths_[k]) == 0) return k;
  }
  return best < kMaxYoubunStrings ? best : kNone;
}

}  // namespace zepra
