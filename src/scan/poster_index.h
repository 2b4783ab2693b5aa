// poster_index: finds a poster's record by its 8-byte ID without walking the poster records.
//
// Mirrors the IDs of posters[0..poster_count) of one tally while the scan fills it: built from
// the records in use, then told of each poster the scan adds. The index keeps each ID's 8 bytes
// beside its place, so a look-up reads no poster record; IDs are compared over all 8 bytes,
// NULs included, so find() answers exactly what a walk over the records in increasing order
// answers: the first one holding an equal ID, or kNoPoster. The records' IDs must not change
// while the index is in use (the ranking reorders them only after the scan). Fixed size;
// nothing is allocated.
#ifndef ZEPRA_SCAN_POSTER_INDEX_H_
#define ZEPRA_SCAN_POSTER_INDEX_H_

#include <cstdint>

#include "store/run_tally.h"

namespace zepra {

inline constexpr int kNoPoster = -1;

class poster_index {
 public:
  explicit poster_index(const run_tally& tally);

  // The place of `id` (8 bytes) among the indexed posters, or kNoPoster.
  int find(const char* id) const;
  // Indexes posters[poster], which now holds `id`.
  void add(int poster, const char* id);

 private:
  // More than twice the posters a tally holds, so probe runs stay short.
  static constexpr unsigned kBuckets = 512;

  static uint64_t key_of(const char* id);
  static unsigned bucket_of(uint64_t key);

  uint8_t buckets_[kBuckets] = {};  // 0: empty; else the poster's place + 1
  uint64_t keys_[kBuckets];         // the ID of each bucket in use, as key_of() reads it
};

}  // namespace zepra

#endif  // ZEPRA_SCAN_POSTER_INDEX_H_
