// poster_index: finds a poster's slot by its 8-byte ID without walking the poster table.
//
// Mirrors id_numbers[1..poster_count] of one store while the scan fills it: built from the
// slots in use, then told of each poster the scan adds. IDs are compared over all 8 bytes, NULs
// included, against the store's own id_numbers, so find() answers exactly what a walk over
// slots 1..poster_count in increasing order answers: the first slot holding an equal ID, or 0.
// Slots must not move while the index is in use (the ranking reorders them only after the
// scan). Fixed size; nothing is allocated.
#ifndef ZEPRA_SCAN_POSTER_INDEX_H_
#define ZEPRA_SCAN_POSTER_INDEX_H_

#include <cstdint>

#include "store/tally_store.h"

namespace zepra {

class poster_index {
 public:
  explicit poster_index(const tally_store& store);

  // The slot of `id` (8 bytes) among the indexed posters, or 0.
  int find(const tally_store& store, const char* id) const;
  // Indexes `slot`, which now holds `id` in store.id_numbers.
  void add(int slot, const char* id);

 private:
  // More than twice the posters a store holds, so probe runs stay short.
  static constexpr unsigned kBuckets = 512;

  static unsigned bucket_of(const char* id);

  uint8_t slots_[kBuckets] = {};  // 0: empty bucket
};

}  // namespace zepra

#endif  // ZEPRA_SCAN_POSTER_INDEX_H_
