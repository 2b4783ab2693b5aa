// poster_index: finds a poster's record by its 8-byte ID without walking the poster records.
//
// Mirrors the IDs of posters[0..poster_count) of one tally while the scan fills it: built from
// the records in use, then told of each poster the scan adds. IDs are compared over all 8
// bytes, NULs included, against the tally's own records, so find() answers exactly what a walk
// over the records in increasing order answers: the first one holding an equal ID, or
// kNoPoster. Records must not move while the index is in use (the ranking reorders them only
// after the scan). Fixed size; nothing is allocated.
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
  int find(const run_tally& tally, const char* id) const;
  // Indexes posters[poster], which now holds `id`.
  void add(int poster, const char* id);

 private:
  // More than twice the posters a tally holds, so probe runs stay short.
  static constexpr unsigned kBuckets = 512;

  static unsigned bucket_of(const char* id);

  uint8_t buckets_[kBuckets] = {};  // 0: empty; else the poster's place + 1
};

}  // namespace zepra

#endif  // ZEPRA_SCAN_POSTER_INDEX_H_
