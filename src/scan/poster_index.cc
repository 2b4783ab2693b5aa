// The poster index: open addressing over the 8-byte IDs.
#include "scan/poster_index.h"

#include <cstring>

namespace zepra {

poster_index::poster_index(const tally_store& store) {
  for (int p = 1; p <= store.poster_count; ++p) add(p, store.id_numbers[p]);
}

unsigned poster_index::bucket_of(const char* id) {
  uint64_t key = 0;
  std::memcpy(&key, id, kIdLength);
  // Fibonacci hashing: the top bits of the product depend on every byte of the ID.
  return static_cast<unsigned>((key * 0x9E3779B97F4A7C15ull) >> 55);
}

int poster_index::find(const tally_store& store, const char* id) const {
  for (unsigned b = bucket_of(id);; b = (b + 1) % kBuckets) {
    int slot = slots_[b];
    if (slot == 0) return 0;
    if (std::memcmp(store.id_numbers[slot], id, kIdLength) == 0) return slot;
  }
}

// Slots are added in increasing order, so along any probe run an earlier slot comes first and
// find() keeps the first-equal-slot answer even if two slots held the same ID.
void poster_index::add(int slot, const char* id) {
  unsigned b = bucket_of(id);
  while (slots_[b] != 0) b = (b + 1) % kBuckets;
  slots_[b] = static_cast<uint8_t>(slot);
}

}  // namespace zepra
