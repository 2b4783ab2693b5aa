// The youbun strings by their first bytes.
#include "scan/youbun_matcher.h"

#include <algorithm>
#include <cstring>

namespace zepra {
namespace {

constexpr size_t kWordOffsets[3] = {0, 8, 10};

}  // namespace

youbun_matcher::youbun_matcher(std::span<const std::string_view> strings) {
  std::fill(std::begin(single_), std::end(single_), kNoString);
  const size_t count = std::min<size_t>(strings.size(), kMaxYoubunStrings);
  for (size_t k = count; k-- > 0;) {
    lengths_[k] = static_cast<uint8_t>(std::min<size_t>(strings[k].size(), kMaxYoubunLength));
    if (lengths_[k] == 1)
      single_[static_cast<unsigned char>(strings[k][0])] = static_cast<uint16_t>(k);
  }
  // The strings of two or more bytes by slot, each slot's in table order, without those that
  // begin with an earlier string.
  int order[kMaxYoubunStrings];
  int n = 0;
  for (size_t k = 0; k < count; ++k) {
    if (lengths_[k] >= 2) order[n++] = static_cast<int>(k);
  }
  auto slot_of = [&](int k) {
    return slot(reinterpret_cast<const unsigned char*>(strings[k].data()));
  };
  std::stable_sort(order, order + n, [&](int a, int b) { return slot_of(a) < slot_of(b); });
  uint16_t kept = 0;
  unsigned next_slot = 0;
  for (int i = 0; i < n; ++i) {
    const int k = order[i];
    const unsigned s = slot_of(k);
    while (next_slot <= s) first_[next_slot++] = kept;
    unsigned char padded[kMaxYoubunLength + 8] = {};
    std::memcpy(padded, strings[k].data(), lengths_[k]);
    if (single_[padded[0]] < k ||
        begins_with_earlier(padded, k, entries_ + first_[s], entries_ + kept)) {
      continue;
    }
    unsigned char mask[kMaxYoubunLength + 8] = {};
    std::memset(mask, 0xff, lengths_[k]);
    entry& e = entries_[kept++];
    for (int w = 0; w < 3; ++w) {
      e.words[w] = native_word(padded + kWordOffsets[w]);
      e.masks[w] = native_word(mask + kWordOffsets[w]);
    }
    e.string = static_cast<uint16_t>(k);
    e.length = lengths_[k];
  }
  while (next_slot <= kSlots) first_[next_slot++] = kept;
}

// Whether string k, its bytes zero-padded in `padded`, begins with one of the strings [begin,
// end) (its slot's so far, all earlier). Then that string occurs wherever string k does, and
// comes first.
bool youbun_matcher::begins_with_earlier(const unsigned char* padded, int k, const entry* begin,
                                         const entry* end) const {
  for (const entry* e = begin; e != end; ++e) {
    if (e->length <= lengths_[k] && occurs(*e, padded)) return true;
  }
  return false;
}

}  // namespace zepra
