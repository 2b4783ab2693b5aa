// The poster index: open addressing over the 8-byte IDs.
#include "scan/poster_index.h"

#include <cstring>

namespace zepra {

poster_index::poster_index(const run_tally& tally) {
  int posters = bounded_poster_count(tally);
  for (int p = 0; p < posters; ++p) add(p, tally.posters[p].id_number);
}

unsigned poster_index::bucket_of(const char* id) {
  uint64_t key = 0;
  std::memcpy(&key, id, kIdLength);
  // Fibonacci hashing: the top bits of the product depend on every byte of the ID.
  return static_cast<unsigned>((key * 0x9E3779B97F4A7C15ull) >> 55);
}

int poster_index::find(const run_tally& tally, const char* id) const {
  for (unsigned b = bucket_of(id);; b = (b + 1) % kBuckets) {
    if (buckets_[b] == 0) return kNoPoster;
    int poster = buckets_[b] - 1;
    if (std::memcmp(tally.posters[poster].id_number, id, kIdLength) == 0) return poster;
  }
}

// Posters are added in increasing order, so along any probe run an earlier one comes first and
// find() keeps the first-equal answer even if two records held the same ID.
void poster_index::add(int poster, const char* id) {
  unsigned b = bucket_of(id);
  while (buckets_[b] != 0) b = (b + 1) % kBuckets;
  buckets_[b] = static_cast<uint8_t>(poster + 1);
}

}  // namespace zepra
