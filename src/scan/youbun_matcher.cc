// The youbun strings by their first bytes.
#include "scan/youbun_matcher.h"

#include <algorithm>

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
  std::span<const std::string_view> table = strings.first(count);
  entry* next = add_slots(table, false, entries_, two_byte_begin_);
  add_slots(table, true, next, four_byte_begin_);
}

// Adds the entries of the strings of 2 or 3 bytes (longer: of 4 or more) from `next` on, slot by
// slot, each slot in table order, and sets the slots' begins; returns the end of the entries.
youbun_matcher::entry* youbun_matcher::add_slots(std::span<const std::string_view> strings,
                                                 bool longer, entry* next, const entry** begin) {
  const unsigned slots = longer ? kFourByteSlots : kTwoByteSlots;
  for (unsigned slot = 0; slot < slots; ++slot) {
    begin[slot] = next;
    for (size_t k = 0; k < strings.size(); ++k) {
      size_t length = lengths_[k];
      if (length < 2 || (length >= 4) != longer) continue;
      unsigned char padded[kMaxYoubunLength + 8] = {};
      unsigned char mask[kMaxYoubunLength + 8] = {};
      std::memcpy(padded, strings[k].data(), length);
      std::memset(mask, 0xff, length);
      if ((longer ? four_byte_slot(padded) : two_byte_slot(padded)) != slot) continue;
      entry& e = *next++;
      for (int w = 0; w < 3; ++w) {
        e.words[w] = native_word(padded + kWordOffsets[w]);
        e.masks[w] = native_word(mask + kWordOffsets[w]);
      }
      e.string = static_cast<uint16_t>(k);
    }
  }
  begin[slots] = next;
  return next;
}

}  // namespace zepra
